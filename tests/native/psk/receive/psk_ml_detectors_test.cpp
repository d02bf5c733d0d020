/*
 * Checks the maximum-likelihood detectors on noise-free symbol histories whose phase steps are
 * known exactly. A helper builds each history from a start sample and three quarter-turn counts,
 * and the parameterised tests repeat every pattern at several start phases, so a result that
 * depended on the absolute carrier phase would fail. BPSK must yield a bit, QPSK four metrics, and
 * an empty history must still give finite numbers.
 */
#include "psk/receive/psk_ml_detectors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

namespace {

// Four unit samples in line sum to 4, a power of 16. One of them a quarter turn off leaves |3 +
// i|^2 = 10, a half turn off |3 - 1|^2 = 4, so a larger metric means a worse fit.
constexpr double kNeighbourMetric = 0.20411998265592479;  // -log10(10 / 16): one quarter turn off
constexpr double kOppositeMetric = 0.60205999132796229;   // -log10(4 / 16): a half turn off

// A clean history: each sample the previous one turned by the given quarter turns.
PskSymbolHistory CleanHistory(IqSample start, const std::array<int, 3>& quarterTurns) {
  PskSymbolHistory history;
  history.ShiftIn(start);
  IqSample sample = start;
  for (int turns : quarterTurns) {
    for (int k = 0; k < turns; ++k) {
      // Swapping the parts multiplies by i without trigonometric rounding, so the amplitude stays
      // exactly that of the start sample.
      sample = IqSample(-sample.imag(), sample.real());
    }
    history.ShiftIn(sample);
  }
  return history;
}

struct BpskCase {
  std::array<int, 3> quarterTurns;  // 0 or 2 each
  int bit;
};

class BpskMlTest : public testing::TestWithParam<BpskCase> {};

TEST_P(BpskMlTest, DecidesTheNewestChangeOfCleanSymbols) {
  for (double phase : {0.0, 0.7, 2.0, 3.5, 5.1}) {
    const PskSymbolHistory history = CleanHistory(std::polar(1.3, phase), GetParam().quarterTurns);
    EXPECT_EQ(DetectBpskBit(history), GetParam().bit) << "phase " << phase;
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, BpskMlTest,
                         testing::Values(BpskCase{{0, 0, 0}, 1}, BpskCase{{2, 0, 0}, 1}, BpskCase{{0, 2, 0}, 1},
                                         BpskCase{{2, 2, 0}, 1}, BpskCase{{0, 0, 2}, 0}, BpskCase{{2, 0, 2}, 0},
                                         BpskCase{{0, 2, 2}, 0}, BpskCase{{2, 2, 2}, 0}));

class QpskMlTest : public testing::TestWithParam<int> {};

TEST_P(QpskMlTest, GivesTheSentSymbolMetricZeroAndItsNeighboursTheirDistance) {
  const int symbol = GetParam();
  for (const std::array<int, 2>& earlier : {std::array{0, 0}, std::array{1, 3}, std::array{2, 1}, std::array{3, 2}}) {
    for (double phase : {0.0, 0.4, 2.5}) {
      // Symbol s leaves the newest sample s quarter turns behind the one before.
      const PskSymbolHistory history =
          CleanHistory(std::polar(0.9, phase), {earlier[0], earlier[1], (4 - symbol) % 4});
      const std::array<double, 4> metrics = QpskBranchMetrics(history);
      EXPECT_NEAR(metrics[symbol], 0.0, 1e-12);
      EXPECT_NEAR(metrics[(symbol + 1) % 4], kNeighbourMetric, 1e-12);
      EXPECT_NEAR(metrics[(symbol + 2) % 4], kOppositeMetric, 1e-12);
      EXPECT_NEAR(metrics[(symbol + 3) % 4], kNeighbourMetric, 1e-12);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Symbols, QpskMlTest, testing::Range(0, 4));

TEST(QpskMlSilenceTest, GivesEverySymbolTheSameFiniteMetric) {
  const std::array<double, 4> metrics = QpskBranchMetrics(PskSymbolHistory{});
  for (double metric : metrics) {
    // An infinity or NaN from the logarithm of zero power would fail this exact comparison.
    EXPECT_EQ(metric, 0.0);
  }
}

}  // namespace
