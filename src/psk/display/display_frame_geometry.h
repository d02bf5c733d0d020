#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "psk/display/display_fft.h"
#include "psk/display/display_zoom.h"
#include "psk/receive/psk_rx_context.h"

// Where each view of the display draws, as plain coordinates: the Win32
// renderer turns these into lines, pixels and polylines.
namespace spectrum {

struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
};

struct Segment {
  Point from;
  Point to;
  bool operator==(const Segment&) const = default;
};

inline constexpr int kGridLines = 9;
inline constexpr int kSyncBins = static_cast<int>(kSyncHistogramBins);
inline constexpr int kSyncHistoryPairs = static_cast<int>(kSyncHistorySamples);  // (I, Q) pairs
inline constexpr int kPhaseVectors = 9;
inline constexpr int kInputSamples = kFftSize;
inline constexpr int kInputFullScale = 16384;

// y of grid line i (1..9): i tenths of the height.
int GridLineY(int line, int height);

// The spectrum's polyline: (0, height - value[first]) then (x[k], height - value[k])
// for k = first .. last - 1.
void SpectrumLine(const SpectrumZoomWindow& zoom, const CSpectrumFft::BinValues& values, int height,
                  std::vector<Point>& out);

// The phase scope: a circle of radius height / 8 around (width / 8, height / 8).
struct PhaseScope {
  int cx;
  int cy;
  int radius;
};
PhaseScope PhaseScopeFor(int width, int height);
// One vector per pair of sync-history samples one symbol apart, from the
// scope's centre: up for no phase change, down for a half turn, sideways for a
// quarter turn. `history` holds kSyncHistoryPairs interleaved I, Q values.
// Pairs of zero length (or not finite) draw nothing.
void PhaseVectors(const double* history, int width, int height, std::vector<Segment>& out);

// The input trace: (0, height / 2), then one point per sample across the
// width. Samples past the block are not drawn. The pen turns red from the
// first sample beyond +-16384 on: the segment ending at point redFrom and all
// after it are red (redFrom is points.size() when none is).
struct InputTrace {
  std::vector<Point> points;
  std::size_t redFrom = 0;
};
void InputTraceFor(const double* samples, int width, int height, InputTrace& out);

// One vertical bar per sync histogram bin, from the bottom up.
void SyncBars(const std::array<int, kSyncBins>& histogram, int width, int height, std::vector<Segment>& out);

// The FFT bin shown in waterfall column x.
int WaterfallBinAt(const SpectrumZoomWindow& zoom, int x, int width);

// "Reduce Audio Level" shows when two blocks in a row clipped; a redraw
// without new data shows what the last frame showed.
class OverloadWarning {
 public:
  bool Update(bool newData, bool clipped);
  bool Shown() const { return m_shown; }

 private:
  bool m_previous = false;
  bool m_shown = false;
};

}  // namespace spectrum
