/*
 * Checks the Viterbi decoder from its parts up to a full stream. The first tests cover the
 * majority vote, single trellis steps from hand-made states, the angle costs and the state after
 * set-up. The last encodes random bits, feeds the clean symbols to the decoder and compares its
 * output with the input bits after the decoding delay, once with branch metrics and once with
 * angles alone.
 */
#include "psk/receive/viterbi_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "psk/codes/psk_code_tables.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The angle a clean phase-change symbol 0..3 gives at the receiver.
constexpr std::array<double, 4> kSymbolAngles = {3 * kPi / 2, 2 * kPi, kPi / 2, kPi};
// A decided bit leaves the decoder this many symbols after the symbol that sent it
// entered the encoder's register.
constexpr int kDecodingDelay = kViterbiDepth + 1;

struct MajorityCase {
  int ones;
  int tieBit;
  int bit;
};

class MajorityBitTest : public testing::TestWithParam<MajorityCase> {};

TEST_P(MajorityBitTest, FollowsTheMajorityAndTakesTheTieBitOnATie) {
  constexpr uint32_t kDecisionBit = uint32_t{1} << kViterbiDepth;
  std::array<uint32_t, kViterbiStates> paths{};
  for (int s = 0; s < static_cast<int>(kViterbiStates); ++s) {
    // Every other bit is set in all paths, so a vote taken at the wrong position would see sixteen
    // ones and fail the cases that expect 0.
    paths[s] = ~kDecisionBit;  // the other bits do not count
    if (s < GetParam().ones) {
      paths[s] |= kDecisionBit;
    }
  }
  EXPECT_EQ(MajorityBit(paths, GetParam().tieBit), GetParam().bit);
}

// With sixteen states a tie is 8 to 8. The cases of 7 and 9 carry the opposite tie bit, to show
// that it has no say outside a tie.
INSTANTIATE_TEST_SUITE_P(Counts, MajorityBitTest,
                         testing::Values(MajorityCase{0, 1, 0}, MajorityCase{7, 1, 0}, MajorityCase{8, 0, 0},
                                         MajorityCase{8, 1, 1}, MajorityCase{9, 0, 1}, MajorityCase{16, 0, 1}));

ViterbiState NumberedState(double lowerMetric, double upperMetric) {
  ViterbiState state;
  for (std::size_t s = 0; s < kViterbiStates; ++s) {
    state.pathMetrics[s] = s < kViterbiStates / 2 ? lowerMetric : upperMetric;
    // The path value names its state, so after a step it shows which predecessor was chosen.
    state.survivorPaths[s] = static_cast<uint32_t>(100 + s);
  }
  return state;
}

TEST(AdvanceViterbiTest, EqualMetricsTakeTheCandidateFromTheUpperHalf) {
  ViterbiState state = NumberedState(2.0, 2.0);
  AdvanceViterbi(state, {0.5, 0.5, 0.5, 0.5});
  for (uint32_t s = 0; s < kViterbiStates; ++s) {
    // State s can be reached from s / 2 or 8 + s / 2. State 5 takes predecessor 10 here, so its
    // path is (110 << 1) | 1 = 221.
    EXPECT_EQ(state.survivorPaths[s], ((100 + 8 + s / 2) << 1) | (s & 1)) << "state " << s;
    EXPECT_EQ(state.pathMetrics[s], 0.0) << "state " << s;
  }
}

TEST(AdvanceViterbiTest, ASmallerMetricTakesTheLowerCandidate) {
  ViterbiState state = NumberedState(1.0, 1.5);
  AdvanceViterbi(state, {0.25, 0.25, 0.25, 0.25});
  for (uint32_t s = 0; s < kViterbiStates; ++s) {
    EXPECT_EQ(state.survivorPaths[s], ((100 + s / 2) << 1) | (s & 1)) << "state " << s;
    EXPECT_EQ(state.pathMetrics[s], 0.0) << "state " << s;
  }
}

TEST(AdvanceViterbiTest, CostsFollowTheExpectedSymbolAndTheSmallestBecomesZero) {
  ViterbiState state = NumberedState(0.0, 0.0);
  const std::array<double, 4> costs = {1.0, 2.0, 3.0, 4.0};
  AdvanceViterbi(state, costs);
  const auto& code = ConvolutionalCodeTable();
  for (std::size_t s = 0; s < kViterbiStates; ++s) {
    const double lower = costs[code[s]];
    const double upper = costs[code[s + kViterbiStates]];
    // The 1.0 taken off is the smallest total over all states, the cost of symbol 0.
    EXPECT_EQ(state.pathMetrics[s], std::min(lower, upper) - 1.0) << "state " << s;
  }
}

TEST(AngleCostsTest, MeasuresTheDistanceToEachSymbolAngle) {
  const std::array<double, 4> low = AngleCosts(0.25);
  // Symbol 0 is measured straight, about 4.46, not the shorter 1.82 round the circle. Symbol 1
  // sits on the wrap, so it counts from 0 here and from 2pi for the high angle.
  EXPECT_DOUBLE_EQ(low[0], 3 * kPi / 2 - 0.25);
  EXPECT_DOUBLE_EQ(low[1], 0.25);
  EXPECT_DOUBLE_EQ(low[2], kPi / 2 - 0.25);
  EXPECT_DOUBLE_EQ(low[3], kPi - 0.25);
  const std::array<double, 4> high = AngleCosts(6.0);
  EXPECT_DOUBLE_EQ(high[1], 2 * kPi - 6.0);
  EXPECT_DOUBLE_EQ(high[3], 6.0 - kPi);
}

TEST(ViterbiSetUpTest, SettlesOnTheNoChangeSymbols) {
  PskViterbiDecoder decoder;
  decoder.SetUp();
  ViterbiState expected;
  for (int k = 0; k < PskViterbiDecoder::kSetUpSteps; ++k) {
    AdvanceViterbi(expected, AngleCosts(3 * kPi / 2));
  }
  EXPECT_EQ(decoder.State().pathMetrics, expected.pathMetrics);
  EXPECT_EQ(decoder.State().survivorPaths, expected.survivorPaths);
}

// Encodes bits as the transmitter does: the symbol of the register, then the bit enters it.
std::vector<int> Encode(const std::vector<int>& bits) {
  const auto& code = ConvolutionalCodeTable();
  std::vector<int> symbols;
  uint32_t reg = 0;
  for (int bit : bits) {
    // The symbol is read before its bit enters, so symbol n carries bits up to n - 1. That
    // accounts for the extra one in the decoding delay.
    symbols.push_back(code[reg & 0x1F]);
    reg = (reg << 1) | static_cast<uint32_t>(bit);
  }
  return symbols;
}

class ViterbiCleanStreamTest : public testing::TestWithParam<bool> {};

TEST_P(ViterbiCleanStreamTest, DecodesEachBitAfterTheDecisionDepth) {
  const bool useMetrics = GetParam();
  // A fixed seed makes every run use the same bits.
  std::mt19937 random(7);
  std::vector<int> bits(400);
  for (int& bit : bits) {
    bit = static_cast<int>(random() & 1);
  }
  const std::vector<int> symbols = Encode(bits);
  PskViterbiDecoder decoder;
  decoder.SetUp();
  for (std::size_t n = 0; n < symbols.size(); ++n) {
    std::array<double, 4> metrics{1.0, 1.0, 1.0, 1.0};
    metrics[symbols[n]] = 0.0;
    const int bit = decoder.Step(kSymbolAngles[symbols[n]], useMetrics ? &metrics : nullptr);
    // The first outputs are skipped while the paths still hold set-up history. The last
    // kDecodingDelay bits never come out, so they are not compared.
    if (n >= static_cast<std::size_t>(kDecodingDelay) + 8) {
      EXPECT_EQ(bit, bits[n - kDecodingDelay]) << "symbol " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Costs, ViterbiCleanStreamTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "branch_metrics" : "angles"; });

}  // namespace
