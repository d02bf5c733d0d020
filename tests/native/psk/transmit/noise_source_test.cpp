/*
 * Tests the random draws, the normal noise and the logarithm behind it. Every generator gets a
 * fixed seed, so the statistical checks judge one repeatable sequence each; another seed or draw
 * count can move a result past its limit. The noise tests fill a buffer first, let Add work on it
 * in place, and then examine what was added.
 */
#include "psk/transmit/noise_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// 262144 draws put the standard error of a mean at sigma / 512, about 0.002 sigma, so the limit of
// 0.01 sigma used below is roughly five standard errors.
constexpr std::size_t kDraws = 1 << 18;

TEST(PseudoRandom, SameSeedGivesSameSequence) {
  PseudoRandom a(7);
  PseudoRandom b(7);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Next32(), b.Next32()) << "draw " << i;
}

TEST(PseudoRandom, SeedRestartsTheSequence) {
  PseudoRandom a(0);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(a.Next15());
  // The same object is seeded again after 100 draws, so any state left over from them would show
  // as a difference.
  a.Seed(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next15(), first[i]) << "draw " << i;
}

TEST(PseudoRandom, DifferentSeedsGiveDifferentSequences) {
  PseudoRandom a(0);
  PseudoRandom b(1);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.Next32() == b.Next32() ? 1 : 0;
  // One chance match in 100 draws is allowed; two fail.
  EXPECT_LT(same, 2);
}

TEST(PseudoRandom, FifteenBitDrawsCoverTheRangeEvenly) {
  PseudoRandom random(3);
  constexpr int kBins = 16;
  std::vector<int> counts(kBins, 0);
  // The extremes start at the opposite ends of the range, so the first draw already replaces them.
  int lowest = PseudoRandom::kMax15;
  int highest = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < kDraws; ++i) {
    const int r = random.Next15();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, PseudoRandom::kMax15);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
    sum += r;
    // The range asserts above end the test before a bad draw could index outside counts.
    // Multiplying before dividing matters in integers: r / (kMax15 + 1) alone would be 0 for every
    // draw.
    ++counts[r * kBins / (PseudoRandom::kMax15 + 1)];
  }
  EXPECT_LT(lowest, 10);
  EXPECT_GT(highest, PseudoRandom::kMax15 - 10);
  EXPECT_NEAR(sum / kDraws, PseudoRandom::kMax15 / 2.0, 100.0);
  const double expected = static_cast<double>(kDraws) / kBins;
  for (int bin = 0; bin < kBins; ++bin) {
    // Each bin expects 262144 / 16 = 16384 draws and may be off by about 491, some four standard
    // deviations.
    EXPECT_NEAR(counts[bin], expected, 0.03 * expected) << "bin " << bin;
  }
}

struct NoiseCase {
  double sigma;
  double signal;  // a constant the noise is added to
};

class GaussianNoise : public testing::TestWithParam<NoiseCase> {};

TEST_P(GaussianNoise, HasZeroMeanAndTheGivenDeviation) {
  const NoiseCase& c = GetParam();
  std::vector<double> samples(kDraws, c.signal);
  GaussianNoiseSource noise(11);
  noise.Add(samples, c.sigma);
  double sum = 0.0;
  double squares = 0.0;
  std::size_t beyondThree = 0;
  for (double s : samples) {
    // Taking the constant off again leaves the noise alone. Had Add overwritten the samples, the
    // case with signal 1000 would show a mean near -1000, far outside its limit of about 2.2.
    const double n = s - c.signal;
    sum += n;
    squares += n * n;
    beyondThree += std::fabs(n) > 3.0 * c.sigma ? 1 : 0;
  }
  const double mean = sum / kDraws;
  const double variance = squares / kDraws - mean * mean;
  EXPECT_NEAR(mean, 0.0, 0.01 * c.sigma);
  EXPECT_NEAR(variance, c.sigma * c.sigma, 0.01 * c.sigma * c.sigma);
  // A normal deviate lies beyond three sigma 0.27 % of the time.
  EXPECT_NEAR(static_cast<double>(beyondThree) / kDraws, 0.0027, 0.0006);
}

INSTANTIATE_TEST_SUITE_P(Strengths, GaussianNoise,
                         testing::Values(NoiseCase{1.0, 0.0}, NoiseCase{2369.0, 0.0},
                                         NoiseCase{2369.0 / 11.0, 1000.0},
                                         NoiseCase{0.001, -5.0}));

TEST(GaussianNoiseSource, NeighbouringSamplesAreUncorrelated) {
  std::vector<double> samples(kDraws, 0.0);
  GaussianNoiseSource noise(5);
  noise.Add(samples, 1.0);
  // Lag 1 sets each sample against its direct neighbour, lag 2 against the next but one, which
  // catches a link between successive pairs that lag 1 could miss.
  for (std::size_t lag : {std::size_t{1}, std::size_t{2}}) {
    double sum = 0.0;
    for (std::size_t i = 0; i + lag < samples.size(); ++i) sum += samples[i] * samples[i + lag];
    EXPECT_NEAR(sum / kDraws, 0.0, 0.01) << "lag " << lag;
  }
}

TEST(GaussianNoiseSource, SameSeedAddsSameNoise) {
  std::vector<double> a(4096, 0.0);
  std::vector<double> b(4096, 0.0);
  GaussianNoiseSource first(0);
  GaussianNoiseSource second(0);
  first.Add(a, 100.0);
  second.Add(b, 100.0);
  EXPECT_EQ(a, b);
}

TEST(GaussianNoiseSource, ZeroSigmaLeavesSamplesAlone) {
  std::vector<double> samples = {1.0, -2.0, 3.5};
  GaussianNoiseSource noise(0);
  noise.Add(samples, 0.0);
  EXPECT_EQ(samples, (std::vector<double>{1.0, -2.0, 3.5}));
}

// An odd count fills the last sample from the first half of a pair and
// writes nothing past the end.
TEST(GaussianNoiseSource, OddCountTouchesOnlyItsSamples) {
  std::vector<double> buffer(6, 0.0);
  GaussianNoiseSource noise(0);
  // The span ends one short of the buffer, so a sixth write would land in buffer[5], still inside
  // the vector, and be seen below.
  noise.Add(std::span<double>(buffer).first(5), 1.0);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(buffer[i], 0.0) << "sample " << i;
  EXPECT_EQ(buffer[5], 0.0);
}

// The logarithm the noise uses, against the exact logarithms of these
// doubles: on both sides of the point where the mantissa is halved (the
// double nearest sqrt 2, for exponents 0 and -1), at the ends of the normal
// range, and below it where std::log takes over.
struct LogCase {
  double x;
  double ln;
};

TEST(NaturalLog, MatchesTheLogarithmToTheLastPlaces) {
  const LogCase cases[] = {
      {2.0, 0.69314718055994530942},
      {0.5, -0.69314718055994530942},
      {0.1, -2.3025850929940456285},
      {0.999999, -1.0000005000290890e-06},
      {1.0e-9, -20.723265836946411094},
      {10.0, 2.3025850929940456840},
      {1.4142135623730951, 0.34657359027997272},
      {1.4142135623730954, 0.34657359027997288},
      {0.70710678118654757, -0.34657359027997259},
      {0.70710678118654768, -0.34657359027997243},
      {std::numeric_limits<double>::min(), -708.39641853226410622},
      {std::numeric_limits<double>::max(), 709.78271289338399684},
      {std::numeric_limits<double>::denorm_min(), -744.44007192138126231},
  };
  for (const LogCase& c : cases) {
    // The tolerance scales with the result: for ln 2 it is about 6e-16. It would shrink to nothing
    // at x = 1, where the logarithm is 0, so that value is checked for equality in the next test.
    EXPECT_NEAR(NaturalLog(c.x), c.ln, 4 * std::numeric_limits<double>::epsilon() * std::fabs(c.ln)) << "x " << c.x;
  }
}

TEST(NaturalLog, OneZeroAndNegativesAsTheLogarithmHasThem) {
  EXPECT_EQ(NaturalLog(1.0), 0.0);
  EXPECT_EQ(NaturalLog(0.0), -std::numeric_limits<double>::infinity());
  // NaN compares unequal even to itself, so this needs isnan.
  EXPECT_TRUE(std::isnan(NaturalLog(-1.0)));
  EXPECT_EQ(NaturalLog(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

}  // namespace
