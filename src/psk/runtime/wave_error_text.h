#pragma once

// The operator's text for a sound-card error code: the multimedia system's
// general codes 1..12 and the program's own 100..116. Empty for 0 (nothing
// is shown); unknown codes get the sample-rate hint.

#include <string>

namespace wave_error {

inline constexpr int kBadDeviceId = 2;
inline constexpr int kMemory = 100;
inline constexpr int kInputNotOpen = 111;
inline constexpr int kInputOverflow = 112;
inline constexpr int kInputTimeout = 113;
inline constexpr int kOutputNotOpen = 114;
inline constexpr int kOutputUnderflow = 115;
inline constexpr int kOutputTimeout = 116;

std::string Text(int code);

}  // namespace wave_error
