#pragma once

// The sound-card clock correction the General Setup dialog edits, in ppm.
namespace clock_adjust {

inline constexpr int kMinimum = -5000;
inline constexpr int kMaximum = 5000;
inline constexpr int kSpinStep = 100;

// One spin notification: the value moves by minus 100 ppm per reported
// position change (the up arrow reports -1), clamped to the allowed range.
int Step(int value, int positionChange);

}  // namespace clock_adjust
