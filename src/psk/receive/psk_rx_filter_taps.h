#pragma once

#include <array>
#include <cstddef>

// Filter taps of the PSK receiver. All filters are symmetric, so the order of
// the taps against a newest-first ring does not matter.

// The decimation filter used in both stages of the mixer's decimate-by-9.
inline constexpr std::size_t kStageFilterTapCount = 27;
extern const std::array<double, kStageFilterTapCount> kStageFilterTaps;

// The bit (matched) filter and the wider AFC filter at the decimated rate.
inline constexpr std::size_t kRxFilterTapCount = 79;
extern const std::array<double, kRxFilterTapCount> kBitFilterTaps;
extern const std::array<double, kRxFilterTapCount> kAfcFilterTaps;
