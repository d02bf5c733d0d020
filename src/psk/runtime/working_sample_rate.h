#pragma once

// The sample rate the signal chain works at: the sound card's nominal rate
// corrected by the sound-card clock adjustment in parts per million
// (-5000..5000). Only the signal processing is scaled; the sound card keeps
// its nominal rate.

#include <cstdint>

inline constexpr int32_t kNominalSampleRate = 11025;
inline constexpr int32_t kMinClockAdjustPpm = -5000;
inline constexpr int32_t kMaxClockAdjustPpm = 5000;

// rate - (clockAdjustPpm x 11025) / 1000000, the division truncating toward
// zero: 11024 for 100 ppm, 11025 for 90, 11080 for -5000, 10970 for 5000.
int32_t WorkingSampleRate(int32_t nominalRate, int32_t clockAdjustPpm);
