#include "psk/display/display_frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace spectrum {

int GridLineY(int line, int height) { return height * line / 10; }

void SpectrumLine(const SpectrumZoomWindow& zoom, const CSpectrumFft::BinValues& values, int height,
                  std::vector<Point>& out) {
  out.clear();
  const int first = std::clamp(zoom.firstBin, 0, kBinSlots - 1);
  const int last = std::clamp(zoom.lastBin, 0, kBinSlots);
  out.push_back({0, height - values[first]});
  for (int k = first; k < last; ++k) out.push_back({zoom.xPositions[k], height - values[k]});
}

PhaseScope PhaseScopeFor(int width, int height) { return {width / 8, height / 8, height / 8}; }

void PhaseVectors(const double* history, int width, int height, std::vector<Segment>& out) {
  out.clear();
  const PhaseScope scope = PhaseScopeFor(width, height);
  const double r = scope.radius;
  // Pairs about one symbol (19.6 decimated samples) apart: j = (m - 196) / 10,
  // k = m / 10 for m = 196, 392, ... 1764.
  for (int n = 1; n <= kPhaseVectors; ++n) {
    const int m = 196 * n;
    const int j = (m - 196) / 10;
    const int k = m / 10;
    const double ij = history[2 * j], qj = history[2 * j + 1];
    const double ik = history[2 * k], qk = history[2 * k + 1];
    const double dot = ij * ik + qj * qk;
    const double cross = qj * ik - ij * qk;
    const double length = std::sqrt(dot * dot + cross * cross);
    if (!(length > 0.0) || !std::isfinite(length)) continue;
    const int x = scope.cx + static_cast<int>(r * cross / length);
    const int y = static_cast<int>(r - r * dot / length);
    out.push_back({{scope.cx, scope.cy}, {x, y}});
  }
}

void InputTraceFor(const double* samples, int width, int height, InputTrace& out) {
  out.points.clear();
  const int half = height / 2;
  out.points.push_back({0, half});
  const int count = std::clamp(width, 0, kInputSamples);
  out.redFrom = static_cast<std::size_t>(count) + 1;
  for (int i = 0; i < count; ++i) {
    const double sample = samples[i];
    // Far beyond full scale the trace leaves the display anyway; bounding the
    // value keeps the arithmetic in range.
    const int v = std::isfinite(sample) ? static_cast<int>(std::clamp(sample, -65536.0, 65536.0)) : 0;
    if ((v > kInputFullScale || v < -kInputFullScale) && out.redFrom > static_cast<std::size_t>(count)) {
      out.redFrom = static_cast<std::size_t>(i) + 1;
    }
    out.points.push_back({i, half + static_cast<int>(static_cast<long long>(half) * v / kInputFullScale)});
  }
}

void SyncBars(const std::array<int, kSyncBins>& histogram, int width, int height, std::vector<Segment>& out) {
  out.clear();
  if (height <= 0) return;
  const int divisor = std::max(13000 / height, 1);
  const int spacing = width / kSyncBins;
  for (int i = 0; i < kSyncBins; ++i) {
    const int x = spacing / 2 + i * spacing;
    out.push_back({{x, height}, {x, height - histogram[i] / divisor}});
  }
}

int WaterfallBinAt(const SpectrumZoomWindow& zoom, int x, int width) {
  if (width <= 0) return zoom.firstBin;
  const int bin = (zoom.lastBin - zoom.firstBin) * x / width + zoom.firstBin;
  return std::clamp(bin, 0, kBinSlots - 1);
}

bool OverloadWarning::Update(bool newData, bool clipped) {
  if (!newData) return m_shown;
  m_shown = clipped && m_previous;
  m_previous = clipped;
  return m_shown;
}

}  // namespace spectrum
