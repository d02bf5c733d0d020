#pragma once

#include <array>

#include "psk/receive/psk_rx_context.h"
#include "psk/receive/psk_symbol_history.h"
#include "psk/receive/varicode_assembler.h"
#include "psk/receive/viterbi_decoder.h"

// The decision stage of the PSK receiver: keeps the last four symbol
// samples, turns each new one into a data bit (BPSK by phase comparison, QPSK
// through the Viterbi decoder, either optionally with the ML detectors) and
// hands finished characters to the context's sink while the squelch is open.
class PskDecisions {
 public:
  void SetUp();

  void ShiftIn(IqSample symbolSample) { m_history.ShiftIn(symbolSample); }

  // The change from the previous symbol sample to the newest.
  PskPhaseChange PhaseChange(bool mirrored) const;

  // Decides the newest symbol and decodes; settings and the squelch flag come
  // from the context.
  void Decide(const PskPhaseChange& change, PskRxContext& context);

  const PskSymbolHistory& History() const { return m_history; }

 private:
  int DecideBit(const PskPhaseChange& change, const PskRxSettings& settings);

  PskSymbolHistory m_history;
  PskViterbiDecoder m_viterbi;
  std::array<double, 4> m_branchMetrics{};
  VaricodeAssembler m_varicode;
};
