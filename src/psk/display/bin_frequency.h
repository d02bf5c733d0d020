#pragma once

// Conversions between the display's FFT bins and audio frequencies in Hz,
// in integer arithmetic: one bin is 11025 / 4096 Hz, and each result is
// rounded to the nearest whole number with an exact half rounding down.
namespace psk {

inline constexpr int kHzPerBinNumerator = 1102500;  // 11025 Hz, in hundredths
inline constexpr int kHzPerBinDenominator = 4096;
inline constexpr int kBinsPerHzNumerator = 409600;  // 4096 bins, in hundredths
inline constexpr int kBinsPerHzDenominator = 11025;

// The frequency of bin `bin`.
int HzFromBin(int bin);
// The bin of `hz`.
int BinFromHz(int hz);

}  // namespace psk
