#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Viterbi decoder for the PSK31 QPSK convolutional code (constraint length 5,
// 16 states), deciding each bit 20 symbols after it was sent.

inline constexpr std::size_t kViterbiStates = 16;
inline constexpr int kViterbiDepth = 20;

struct ViterbiState {
  std::array<double, kViterbiStates> pathMetrics{};
  std::array<uint32_t, kViterbiStates> survivorPaths{};  // newest decided bit in bit 0
};

// One trellis step; symbolCosts[s] is the cost of receiving phase-change
// symbol s. Of two candidates with the same cost the one from the upper half
// of the old states wins.
void AdvanceViterbi(ViterbiState& state, const std::array<double, 4>& symbolCosts);

// The bit held at the decision depth by most survivor paths; tieBit when
// exactly half hold a 1.
int MajorityBit(const std::array<uint32_t, kViterbiStates>& survivorPaths, int tieBit);

// The branch costs for a measured phase-change angle b: the distance from b to
// each symbol's angle, with a quarter turn counted as 2pi or 0 whichever is nearer.
std::array<double, 4> AngleCosts(double angle);

class PskViterbiDecoder {
 public:
  static constexpr int kSetUpSteps = 21;

  // Clears the trellis and settles it on no-change symbols.
  void SetUp();

  // One symbol: with branchMetrics (from the QPSK ML detector) they are the
  // costs, otherwise the angle is. Returns one decided bit.
  int Step(double angle, const std::array<double, 4>* branchMetrics);

  const ViterbiState& State() const { return m_state; }

 private:
  int RandomBit();

  ViterbiState m_state;
  uint32_t m_random = 0;
};
