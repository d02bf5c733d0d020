#pragma once

#include <array>
#include <cstddef>

#include "psk/receive/psk_rx_context.h"

// Finds the symbol instants of the bit-filter output at the decimated rate:
// it averages the energy seen at each sample position within a symbol and
// takes symbols at the position that held the most energy.
class PskSymbolTiming {
 public:
  static constexpr std::size_t kBins = kSyncHistogramBins;

  // samplePeriod: seconds between decimated samples.
  void SetUp(double samplePeriod);

  // One decimated bit-filter sample; fills the histogram entry of its
  // position and returns true at a symbol instant.
  bool Step(IqSample bitPair, std::array<int, kSyncHistogramBins>& histogram);

  int SampleIndex() const { return m_sampleIndex; }
  int SamplingIndex() const { return m_samplingIndex; }
  int PeakIndex() const { return m_peakIndex; }

 private:
  void EndSymbol();

  int m_sampleIndex = 0;
  double m_symbolClock = 0.0;
  double m_samplePeriod = 0.0;
  std::array<double, kBins> m_bins{};
  int m_samplingIndex = 0;
  int m_peakIndex = 0;
};
