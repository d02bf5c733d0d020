#pragma once

// Envelopes of the transmitted carrier. The carrier is
//   sin(phase) x A[i] + cos(phase) x B[i]
// and the levels (A, B) move along these shapes during one symbol, so each
// phase change crosses zero halfway through the symbol on a raised cosine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Symbols: the phase change to make at the start of a symbol.
inline constexpr int kTxSymbolNoChange = 0;
inline constexpr int kTxSymbolQuarterForward = 1;  // to the next carrier state
inline constexpr int kTxSymbolHalfTurn = 2;
inline constexpr int kTxSymbolQuarterBack = 3;  // to the previous carrier state
inline constexpr int kTxSymbolCarrierOff = 4;
inline constexpr int kTxSymbolCarrierOn = 5;  // on at carrier state 0
inline constexpr int kTxSymbolCount = 6;

// Carrier states 0..3 have the levels (A, B) = (+1, +1), (-1, +1), (-1, -1),
// (+1, -1); state 4 is the carrier off.
inline constexpr int kTxCarrierStateOff = 4;
inline constexpr int kTxCarrierStates = 5;

enum class TxShape : uint8_t {
  kZero,
  kPlus,
  kMinus,
  kFall,              // cos(pi i / N): +1 to -1
  kRise,              // -cos(pi i / N): -1 to +1
  kHalfFall,          // cos(pi i / N) in the first half, then 0
  kNegativeHalfFall,  // -cos(pi i / N) in the first half, then 0
  kHalfRise,          // 0 in the first half, then -cos(pi i / N)
};
inline constexpr std::size_t kTxShapeCount = 8;

struct TxTransition {
  TxShape a;
  TxShape b;
  uint8_t nextState;
};

// The shapes and next carrier state for a symbol (0..5) sent from a carrier
// state (0..4).
const TxTransition& TxTransitionFor(int symbol, int carrierState);

// Samples in a shape table: one symbol of 32 ms at the sample rate, rounded
// up (353 at 11025 Hz).
int TxShapeLength(int sampleRate);

class TxShapeTables {
 public:
  void Build(int sampleRate);
  int Length() const { return m_length; }
  const double* Table(TxShape shape) const { return m_tables[static_cast<std::size_t>(shape)].data(); }

 private:
  int m_length = 0;
  std::array<std::vector<double>, kTxShapeCount> m_tables;
};
