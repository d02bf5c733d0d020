// The display's portable work per frame: the FFT with its averaging (only on
// new data) and the geometry of each view, at 400 x 200.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "psk/display/display_fft.h"
#include "psk/display/display_frame_geometry.h"
#include "psk/display/waterfall_palette.h"

namespace {

std::vector<double> Block() {
  std::vector<double> block(spectrum::kFftSize);
  for (int i = 0; i < spectrum::kFftSize; ++i) block[i] = 8000.0 * std::sin(2.0 * std::numbers::pi * 371.5 * i / 2048);
  return block;
}

void BM_SpectrumFftPower(benchmark::State& state) {
  CSpectrumFft fft;
  CSpectrumFft::BinValues values{};
  const std::vector<double> block = Block();
  std::vector<double> samples(block.size());
  for (auto _ : state) {
    samples = block;
    benchmark::DoNotOptimize(fft.Power(samples.data(), 37, 817, 20.0, 2, values));
  }
}
BENCHMARK(BM_SpectrumFftPower);

void BM_SpectrumLineAndScope(benchmark::State& state) {
  SpectrumZoomWindow zoom;
  zoom.SetCentreBin(371);
  zoom.SetZoom(1, true, 400);
  CSpectrumFft::BinValues values{};
  std::vector<double> history(2 * spectrum::kSyncHistoryPairs, 0.5);
  std::vector<spectrum::Point> line;
  std::vector<spectrum::Segment> vectors;
  for (auto _ : state) {
    spectrum::SpectrumLine(zoom, values, 200, line);
    spectrum::PhaseVectors(history.data(), 400, 200, vectors);
    benchmark::DoNotOptimize(line.data());
    benchmark::DoNotOptimize(vectors.data());
  }
}
BENCHMARK(BM_SpectrumLineAndScope);

void BM_WaterfallRow(benchmark::State& state) {
  SpectrumZoomWindow zoom;
  zoom.SetCentreBin(371);
  zoom.SetZoom(1, true, 400);
  CSpectrumFft::BinValues values{};
  std::vector<PaletteColour> row(400);
  for (auto _ : state) {
    for (int x = 0; x < 400; ++x) row[x] = WaterfallColour(values[spectrum::WaterfallBinAt(zoom, x, 400)]);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_WaterfallRow);

void BM_InputTrace(benchmark::State& state) {
  const std::vector<double> block = Block();
  spectrum::InputTrace trace;
  for (auto _ : state) {
    spectrum::InputTraceFor(block.data(), 400, 200, trace);
    benchmark::DoNotOptimize(trace.points.data());
  }
}
BENCHMARK(BM_InputTrace);

}  // namespace
