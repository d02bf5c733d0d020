/*
 * Decodes a convolutional code one phase-change symbol at a time. Each step turns an angle, or
 * costs supplied by the caller, into four symbol costs, extends 16 survivor paths with them, and
 * takes a majority vote on an old bit of those paths. The paths and metrics carry over from call
 * to call, so symbols must arrive in order, after SetUp has seeded the random tie-breaker and
 * filled the paths.
 */
#include "psk/receive/viterbi_decoder.h"

#include <cmath>
#include <numbers>

#include "psk/codes/psk_code_tables.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNoChangeAngle = 3 * kPi / 2;
constexpr std::size_t kCandidates = 2 * kViterbiStates;
constexpr double kNoMetric = 1e100;
constexpr uint32_t kDecisionBit = uint32_t{1} << kViterbiDepth;
constexpr int kHalfOfStates = static_cast<int>(kViterbiStates / 2);
constexpr uint32_t kRandomSeed = 0x2545F491u;

// Expected angles of symbols 0..3 below pi and from pi on.
constexpr std::array<double, 4> kAnglesLow = {3 * kPi / 2, 0.0, kPi / 2, kPi};
constexpr std::array<double, 4> kAnglesHigh = {3 * kPi / 2, 2 * kPi, kPi / 2, kPi};

}  // namespace

void AdvanceViterbi(ViterbiState& state, const std::array<double, 4>& symbolCosts) {
  const auto& code = ConvolutionalCodeTable();
  std::array<double, kCandidates> metrics{};
  std::array<uint32_t, kCandidates> paths{};
  double smallest = kNoMetric;
  for (std::size_t p = 0; p < kCandidates; ++p) {
    // Candidate p extends old state p / 2 with bit p & 1 and lands in state p mod 16. Candidates 5
    // and 21, from old states 2 and 10, therefore compete for state 5.
    const std::size_t from = p / 2;
    metrics[p] = state.pathMetrics[from] + symbolCosts[code[p]];
    paths[p] = (state.survivorPaths[from] << 1) | static_cast<uint32_t>(p & 1);
    if (metrics[p] < smallest) {
      smallest = metrics[p];
    }
  }
  for (std::size_t s = 0; s < kViterbiStates; ++s) {
    const std::size_t taken = metrics[s] < metrics[s + kViterbiStates] ? s : s + kViterbiStates;
    // Only differences between metrics matter, so taking off the smallest keeps them from growing
    // without limit over a long reception.
    state.pathMetrics[s] = metrics[taken] - smallest;
    state.survivorPaths[s] = paths[taken];
  }
}

int MajorityBit(const std::array<uint32_t, kViterbiStates>& survivorPaths, int tieBit) {
  int ones = 0;
  for (uint32_t path : survivorPaths) {
    // The newest bit enters at bit 0, so bit 20 was decided 20 steps earlier.
    if (path & kDecisionBit) {
      ++ones;
    }
  }
  if (ones > kHalfOfStates) {
    return 1;
  }
  if (ones < kHalfOfStates) {
    return 0;
  }
  return tieBit;
}

std::array<double, 4> AngleCosts(double angle) {
  // For an angle of 7pi/4, symbol 1 is expected at 2pi and costs pi/4; measured against 0 it would
  // cost 7pi/4.
  const auto& expected = angle < kPi ? kAnglesLow : kAnglesHigh;
  std::array<double, 4> costs{};
  for (std::size_t s = 0; s < costs.size(); ++s) {
    costs[s] = std::fabs(angle - expected[s]);
  }
  return costs;
}

void PskViterbiDecoder::SetUp() {
  m_state = ViterbiState{};
  // The seed must not be zero, because xorshift never leaves zero.
  m_random = kRandomSeed;
  // 21 steps fill bits 0 to 20, so the first real symbol already votes on bits from these steps.
  for (int k = 0; k < kSetUpSteps; ++k) {
    Step(kNoChangeAngle, nullptr);
  }
}

int PskViterbiDecoder::Step(double angle, const std::array<double, 4>* branchMetrics) {
  AdvanceViterbi(m_state, branchMetrics ? *branchMetrics : AngleCosts(angle));
  return MajorityBit(m_state.survivorPaths, RandomBit());
}

int PskViterbiDecoder::RandomBit() {
  // xorshift32; only its top bit is used.
  m_random ^= m_random << 13;
  m_random ^= m_random >> 17;
  m_random ^= m_random << 5;
  return static_cast<int>(m_random >> 31);
}
