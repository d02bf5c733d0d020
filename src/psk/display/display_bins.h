#pragma once

// The display's FFT bins. Bin k lies at k x 5512.5 / 2048 Hz (2.69 Hz). The
// frequency views show bins 37..817 (about 100..2200 Hz); a zoom window at the
// low edge ends one bin further, at 818. Per-bin arrays hold every bin of the
// transform, so no window position can index past them.
namespace spectrum {

inline constexpr int kFftSize = 2048;
inline constexpr int kBinSlots = kFftSize / 2;  // bins 0..1023
inline constexpr int kLowestBin = 37;
inline constexpr int kHighestBin = 817;
inline constexpr int kFullSpan = kHighestBin - kLowestBin;  // 780 steps, 781 bins at zoom 1
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 10;
// The waterfall's FFT covers this fixed bin range whatever the zoom.
inline constexpr int kWaterfallFirstFftBin = 37;
inline constexpr int kWaterfallLastFftBin = 816;

}  // namespace spectrum
