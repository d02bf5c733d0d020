#pragma once

#include <span>

#include "psk/receive/psk_afc_loop.h"
#include "psk/receive/psk_complex_ring.h"
#include "psk/receive/psk_decisions.h"
#include "psk/receive/psk_quality_meter.h"
#include "psk/receive/psk_rx_context.h"
#include "psk/receive/psk_rx_filter_taps.h"
#include "psk/receive/psk_symbol_timing.h"

// The PSK31 receiver: mixes the decimated audio down from the receive
// frequency, decimates it by 9 to 612.5 samples per second, filters it with
// the bit filter and the AFC filter, levels it, tracks carrier and symbol
// timing, measures signal quality and hands each symbol sample to the
// decision stage.
class CPskDemodulator {
 public:
  static constexpr int kInitialFrequency = 1000;  // Hz

  CPskDemodulator() = default;
  virtual ~CPskDemodulator() = default;
  CPskDemodulator(const CPskDemodulator&) = delete;
  CPskDemodulator& operator=(const CPskDemodulator&) = delete;

  // sampleRate: of the samples handed to ProcessBlock (5512.5 at the nominal
  // rate); blockLength: samples per call. Returns 1; nothing is allocated.
  int SetUp(double sampleRate, int blockLength);

  // Demodulates one block tuned to tunedFrequency (Hz). Returns the carrier
  // frequency the receiver is locked to: the tuned frequency plus the AFC
  // correction.
  double ProcessBlock(std::span<const double> samples, PskRxContext& context, int tunedFrequency, bool afc);

  // For tests and the display.
  double AfcOffset() const { return m_afcOffset; }
  double Level() const { return m_level; }
  const PskSymbolTiming& Timing() const { return m_timing; }
  const PskDecisions& Decisions() const { return m_decisions; }

 private:
  void ApplyAgc();
  void OnSymbol(PskRxContext& context);

  // Carrier and mixer.
  double m_sampleRate = 0.0;
  int m_blockLength = 0;
  int m_tunedFrequency = kInitialFrequency;
  double m_phase = 0.0;
  double m_phaseStep = 0.0;
  double m_afcOffset = 0.0;
  PskComplexRing<kStageFilterTapCount> m_mixerRing;
  PskComplexRing<kStageFilterTapCount> m_stage1Ring;
  int m_decimationCount = 0;

  // Filters and level.
  PskComplexRing<kRxFilterTapCount> m_filterRing;
  IqSample m_afcPair{};
  IqSample m_bitPair{};
  double m_level = 0.0;

  PskAfcLoop m_afc;
  PskSymbolTiming m_timing;
  PskQualityMeter m_quality;
  PskDecisions m_decisions;
  bool m_decided = false;
};
