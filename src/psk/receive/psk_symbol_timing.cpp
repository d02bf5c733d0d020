#include "psk/receive/psk_symbol_timing.h"

namespace {

constexpr double kSymbolPeriod = 0.032;  // seconds, 31.25 baud
constexpr double kEnergyCeiling = 4.0;   // larger energies count as 1
constexpr double kBinKeep = 0.99;
constexpr double kBinTake = 0.01;
constexpr double kSymbolHistogramScale = 10000.0;
constexpr double kOtherHistogramScale = 7000.0;
constexpr int kHalfSymbol = 9;           // samples from the sampling index to its move
constexpr int kSymbolPositions = 19;     // positions a new sampling index is chosen from
constexpr int kInitialPeakIndex = 5;
constexpr double kNoPeak = -1e10;

}  // namespace

void PskSymbolTiming::SetUp(double samplePeriod) {
  m_sampleIndex = 0;
  m_symbolClock = 0.0;
  m_samplePeriod = samplePeriod;
  m_bins.fill(0.0);
  m_samplingIndex = 0;
  m_peakIndex = kInitialPeakIndex;
}

bool PskSymbolTiming::Step(IqSample bitPair, std::array<int, kSyncHistogramBins>& histogram) {
  double energy = std::norm(bitPair);
  if (energy > kEnergyCeiling) {
    energy = 1.0;
  }
  double& bin = m_bins[m_sampleIndex];
  bin = kBinKeep * bin + kBinTake * energy;

  const bool symbolInstant = m_sampleIndex == m_samplingIndex;
  histogram[m_sampleIndex] =
      static_cast<int>((symbolInstant ? kSymbolHistogramScale : kOtherHistogramScale) * bin);

  if (m_sampleIndex == (m_samplingIndex + kHalfSymbol) % kSymbolPositions) {
    m_samplingIndex = m_peakIndex;
  }

  ++m_sampleIndex;
  m_symbolClock += m_samplePeriod;
  // A symbol holds at most kBins samples at the working rates; the second test
  // keeps a slower rate from running past the bins.
  if (m_symbolClock >= kSymbolPeriod || m_sampleIndex == static_cast<int>(kBins)) {
    EndSymbol();
  }
  return symbolInstant;
}

void PskSymbolTiming::EndSymbol() {
  if (m_symbolClock >= kSymbolPeriod) {
    m_symbolClock -= kSymbolPeriod;
  } else {
    m_symbolClock = 0.0;
  }
  m_sampleIndex = 0;
  double peak = kNoPeak;
  for (int k = 0; k < kSymbolPositions; ++k) {
    if (m_bins[k] > peak) {
      peak = m_bins[k];
      m_peakIndex = k;
    }
  }
}
