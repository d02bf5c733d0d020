/*
 * Checks the receive filter tables against their expected figures by computing the frequency
 * response straight from the taps. Each case pairs a table with its sampling rate and with limits
 * for sum, selected taps, loss points, stopband and passband. Every test runs once per case, and
 * all losses are taken relative to the table's own gain at zero frequency, so a sum other than one
 * does not shift them.
 */
#include "psk/receive/psk_rx_filter_taps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <vector>

namespace {

// The rates are linked: 5512.5 is half of 11025, and 612.5 is a ninth of 5512.5. A wrong rate
// would scale every frequency found below.
constexpr double kDecimatedRate = 612.5;
constexpr double kStageRate = 5512.5;

// Magnitude of the taps' Fourier sum at one frequency; at 0 Hz it is the absolute value of the tap
// sum.
double Gain(std::span<const double> taps, double frequency, double sampleRate) {
  const double w = 2 * std::numbers::pi * frequency / sampleRate;
  double re = 0.0;
  double im = 0.0;
  for (std::size_t k = 0; k < taps.size(); ++k) {
    re += taps[k] * std::cos(w * static_cast<double>(k));
    im += taps[k] * std::sin(w * static_cast<double>(k));
  }
  return std::hypot(re, im);
}

double LossDb(std::span<const double> taps, double frequency, double sampleRate) {
  const double dc = std::accumulate(taps.begin(), taps.end(), 0.0);
  return -20 * std::log10(Gain(taps, frequency, sampleRate) / dc);
}

// The lowest frequency (on a grid of step) at which the loss reaches lossDb.
double FirstFrequencyWithLoss(std::span<const double> taps, double lossDb, double sampleRate, double step) {
  double f = 0.0;
  // The loss is 0 dB at f = 0, so a positive target always starts the walk. A target that is never
  // reached ends it at about half the rate instead of looping forever.
  while (f < sampleRate / 2 && LossDb(taps, f, sampleRate) < lossDb) {
    f += step;
  }
  return f;
}

struct LossPoint {
  double lossDb;
  double frequency;
};

struct FilterCase {
  const char* name;
  // A view of the table, not a copy, so the taps must outlive the case.
  std::span<const double> taps;
  double sampleRate;
  double sum;
  double sumTolerance;  // the sum is given to this precision
  std::vector<double> leadingTaps;  // the first taps and, last, the centre tap
  std::vector<LossPoint> points;
  double pointTolerance;  // Hz
  double stopFrom;        // Hz
  double stopLossDb;      // at least this much loss from stopFrom to half the rate
  double passTo;          // Hz
  double passRippleDb;    // gain within this of DC below passTo
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

const FilterCase kCases[] = {
    {"bit",
     kBitFilterTaps,
     kDecimatedRate,
     0.8541,
     1e-9,
     {0.000038780526, -0.00043373927, -0.00057165992, 0.065654404},
     {{3, 18.3}, {20, 25.4}, {40, 29.4}},
     0.1,
     30.0,
     43.0,
     18.0,
     3.0},
    {"afc",
     kAfcFilterTaps,
     kDecimatedRate,
     1.0305,
     1e-9,
     {-0.00088970285, -0.00095069429, -0.001333873, 0.10333491},
     {{3, 28.6}, {20, 37.4}, {40, 41.3}},
     0.1,
     45.0,
     55.0,
     25.0,
     1.0},
    {"stage",
     kStageFilterTaps,
     kStageRate,
     1.00005,
     5e-6,
     {-0.00028892587, -0.0012431135, -0.0033184787, 0.16367159},
     {{3, 364}, {40, 793}},
     2.0,
     793.0,
     40.0,
     150.0,
     0.1},
};

class RxFilterTapsTest : public testing::TestWithParam<FilterCase> {};

TEST_P(RxFilterTapsTest, IsSymmetric) {
  const auto& taps = GetParam().taps;
  for (std::size_t k = 0; k < taps.size(); ++k) {
    EXPECT_EQ(taps[k], taps[taps.size() - 1 - k]) << "tap " << k;
  }
}

TEST_P(RxFilterTapsTest, HasTheGivenSumAndTaps) {
  const FilterCase& c = GetParam();
  EXPECT_NEAR(std::accumulate(c.taps.begin(), c.taps.end(), 0.0), c.sum, c.sumTolerance);
  // Writing k + 1 < size leaves out the last entry, which is the centre tap checked below, and
  // avoids an unsigned wrap if the list is empty.
  for (std::size_t k = 0; k + 1 < c.leadingTaps.size(); ++k) {
    EXPECT_DOUBLE_EQ(c.taps[k], c.leadingTaps[k]) << "tap " << k;
  }
  EXPECT_DOUBLE_EQ(c.taps[c.taps.size() / 2], c.leadingTaps.back());
}

TEST_P(RxFilterTapsTest, ReachesEachLossAtItsFrequency) {
  const FilterCase& c = GetParam();
  for (const LossPoint& point : c.points) {
    // The grid step is a tenth of the tolerance, 0.01 Hz for 0.1 Hz, so overshooting the crossing
    // by up to one step uses little of the margin.
    EXPECT_NEAR(FirstFrequencyWithLoss(c.taps, point.lossDb, c.sampleRate, c.pointTolerance / 10), point.frequency,
                c.pointTolerance)
        << point.lossDb << " dB";
  }
}

TEST_P(RxFilterTapsTest, StaysDownInTheStopband) {
  const FilterCase& c = GetParam();
  constexpr int kSteps = 2000;
  for (int k = 0; k <= kSteps; ++k) {
    // Both ends are included. For the bit filter the step is (306.25 - 30) / 2000, about 0.14 Hz.
    const double f = c.stopFrom + (c.sampleRate / 2 - c.stopFrom) * k / kSteps;
    EXPECT_GE(LossDb(c.taps, f, c.sampleRate), c.stopLossDb) << f << " Hz";
  }
}

TEST_P(RxFilterTapsTest, StaysNearItsDcGainInThePassband) {
  const FilterCase& c = GetParam();
  constexpr int kSteps = 200;
  for (int k = 0; k <= kSteps; ++k) {
    const double f = c.passTo * k / kSteps;
    // The absolute value also limits gain above the DC level, which shows up as a negative loss.
    EXPECT_LE(std::fabs(LossDb(c.taps, f, c.sampleRate)), c.passRippleDb) << f << " Hz";
  }
}

INSTANTIATE_TEST_SUITE_P(Filters, RxFilterTapsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
