/*
 * Turns the newest symbol sample into a bit and the bits into characters. ShiftIn comes first,
 * then PhaseChange, then Decide, because the later two read the shifted history.
 */
#include "psk/receive/psk_decisions.h"

#include <utility>

#include "psk/receive/psk_ml_detectors.h"

void PskDecisions::SetUp() {
  m_history = PskSymbolHistory{};
  m_branchMetrics.fill(0.0);
  m_viterbi.SetUp();
  m_varicode.SetUp();
}

PskPhaseChange PskDecisions::PhaseChange(bool mirrored) const {
  return MeasurePhaseChange(m_history.x1, m_history.x0, mirrored);
}

int PskDecisions::DecideBit(const PskPhaseChange& change, const PskRxSettings& settings) {
  if (settings.pskMode == kPskModeBpsk) {
    if (settings.mlDetector) {
      return DetectBpskBit(m_history);
    }
    return change.dot > 0.0 ? 1 : 0;
  }
  if (!settings.mlDetector) {
    return m_viterbi.Step(change.angle, nullptr);
  }
  m_branchMetrics = QpskBranchMetrics(m_history);
  if (settings.lowerSideband) {
    // The metrics come from the unmirrored history, while change.angle was mirrored when it was
    // measured. Symbols 1 and 3 are opposite quarter turns; 0 and 2 are the same either way.
    std::swap(m_branchMetrics[1], m_branchMetrics[3]);
  }
  return m_viterbi.Step(change.angle, &m_branchMetrics);
}

void PskDecisions::Decide(const PskPhaseChange& change, PskRxContext& context) {
  const int character = m_varicode.PushBit(DecideBit(change, context.settings));
  // Bits enter the assembler even while the squelch is closed, which keeps it in step with the
  // character boundaries. The test drops both kNoCharacter (-1) and code 0.
  if (character > 0 && context.squelchOpen && context.characterSink != nullptr) {
    context.characterSink->OnPskCharacter(static_cast<uint8_t>(character));
  }
}
