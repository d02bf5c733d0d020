/*
 * Supplies the envelopes that take the carrier from one phase to another during a symbol.
 * TxTransitionFor names two shapes and the next state for a symbol, and TxShapeTables holds the
 * sampled curves under those names, computed once per sample rate by Build.
 */
#include "psk/transmit/psk_tx_shapes.h"

#include <cmath>
#include <numbers>

namespace {

// Samples per symbol: sample rate x 0.032 s = sample rate x 100 / 3125.
constexpr int kSymbolRateNumerator = 100;
constexpr int kSymbolRateDenominator = 3125;

using enum TxShape;

// Rows are symbols and columns carrier states, in the order of their constants. Each shape has to
// start at the level of its column's state and end at that of the next state, or the carrier would
// click. A quarter turn from state 0, (+1, +1), lets A fall and holds B, ending at (-1, +1), state
// 1.
constexpr TxTransition kTransitions[kTxSymbolCount][kTxCarrierStates] = {
    // 0: no change
    {{kPlus, kPlus, 0}, {kMinus, kPlus, 1}, {kMinus, kMinus, 2}, {kPlus, kMinus, 3},
     {kZero, kZero, 4}},
    // 1: a quarter turn to the next state
    {{kFall, kPlus, 1}, {kMinus, kFall, 2}, {kRise, kMinus, 3}, {kPlus, kRise, 0},
     {kHalfRise, kHalfRise, 0}},
    // 2: a half turn
    {{kFall, kFall, 2}, {kRise, kFall, 3}, {kRise, kRise, 0}, {kFall, kRise, 1},
     {kHalfRise, kHalfRise, 0}},
    // 3: a quarter turn to the previous state
    {{kPlus, kFall, 3}, {kRise, kPlus, 0}, {kMinus, kRise, 1}, {kFall, kMinus, 2},
     {kHalfRise, kHalfRise, 0}},
    // 4: carrier off
    {{kHalfFall, kHalfFall, 4}, {kNegativeHalfFall, kHalfFall, 4},
     {kNegativeHalfFall, kNegativeHalfFall, 4}, {kHalfFall, kNegativeHalfFall, 4},
     {kZero, kZero, 4}},
    // 5: carrier on at state 0
    {{kPlus, kPlus, 0}, {kRise, kPlus, 0}, {kRise, kRise, 0}, {kPlus, kRise, 0},
     {kHalfRise, kHalfRise, 0}},
};

}  // namespace

const TxTransition& TxTransitionFor(int symbol, int carrierState) {
  // Neither index is checked, so both have to be in range.
  return kTransitions[symbol][carrierState];
}

int TxShapeLength(int sampleRate) {
  // The division truncates before the 1 is added: 352 + 1 at 11025 Hz, but 401 at 12500 Hz, where
  // a symbol is exactly 400 samples.
  return sampleRate * kSymbolRateNumerator / kSymbolRateDenominator + 1;
}

void TxShapeTables::Build(int sampleRate) {
  m_length = TxShapeLength(sampleRate);
  const int half = m_length / 2;
  for (auto& table : m_tables) {
    // The zero fill matters: the zero shape and the silent halves of the half shapes are not
    // written again below.
    table.assign(static_cast<std::size_t>(m_length), 0.0);
  }
  auto at = [this](TxShape shape, int i) -> double& {
    return m_tables[static_cast<std::size_t>(shape)][static_cast<std::size_t>(i)];
  };
  for (int i = 0; i < m_length; ++i) {
    const double c = std::cos(std::numbers::pi * i / m_length);
    at(kPlus, i) = 1.0;
    at(kMinus, i) = -1.0;
    at(kFall, i) = c;
    at(kRise, i) = -c;
    // The cosine passes through zero at the middle, so the half shapes meet their silent part with
    // hardly a step.
    if (i < half) {
      at(kHalfFall, i) = c;
      at(kNegativeHalfFall, i) = -c;
    } else {
      at(kHalfRise, i) = -c;
    }
  }
}
