/*
 * Checks how the change between two successive symbols is turned into an angle and a dot product.
 * Each case multiplies a previous sample by a known turn and expects the same angle whatever the
 * start phase. The expected values follow one rule, modulo a full circle: 3pi/2 minus the turn, or
 * plus the turn when mirrored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "psk/receive/psk_symbol_history.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct AngleCase {
  const char* name;
  IqSample turn;  // newest = previous * turn
  bool mirrored;
  double angle;  // expected, modulo 2pi
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

// Distance between two angles on the circle.
double CircularDistance(double a, double b) {
  // Without the wrap, 0.01 and 2pi - 0.01 would seem 6.26 apart; the shorter way round gives 0.02.
  const double d = std::fmod(std::fabs(a - b), 2 * kPi);
  return std::min(d, 2 * kPi - d);
}

const IqSample kSame{1, 0};
const IqSample kOpposite{-1, 0};
const IqSample kLagging{0, -1};  // newest turned back a quarter: turning it forward lines it up
const IqSample kLeading{0, 1};

class PhaseChangeTest : public testing::TestWithParam<AngleCase> {};

TEST_P(PhaseChangeTest, GivesTheAngleOfTheTurnAtAnyCarrierPhase) {
  const AngleCase& c = GetParam();
  for (double start : {0.0, 0.3, 1.7, 2.9, 4.4, 6.0}) {
    const IqSample previous = std::polar(0.8, start);
    const PskPhaseChange change = MeasurePhaseChange(previous, previous * c.turn, c.mirrored);
    EXPECT_NEAR(CircularDistance(change.angle, c.angle), 0.0, 1e-9) << "start phase " << start;
    // The range is closed at both ends because a result near zero may land on either side of the
    // wrap, which the circular comparison above accepts.
    EXPECT_GE(change.angle, 0.0);
    EXPECT_LE(change.angle, 2 * kPi);
  }
}

// For example, a quarter turn forward gives 3pi/2 - pi/2 = pi, and mirrored 3pi/2 + pi/2 = 2pi,
// listed as 0. No change and a half turn are the same in both senses.
INSTANTIATE_TEST_SUITE_P(
    Turns, PhaseChangeTest,
    testing::Values(AngleCase{"no_change_upper", kSame, false, 3 * kPi / 2},
                    AngleCase{"no_change_lower", kSame, true, 3 * kPi / 2},
                    AngleCase{"half_turn_upper", kOpposite, false, kPi / 2},
                    AngleCase{"half_turn_lower", kOpposite, true, kPi / 2},
                    AngleCase{"lagging_upper", kLagging, false, 0.0},
                    AngleCase{"lagging_lower", kLagging, true, kPi},
                    AngleCase{"leading_upper", kLeading, false, kPi},
                    AngleCase{"leading_lower", kLeading, true, 0.0},
                    AngleCase{"small_lead_upper", std::polar(1.0, 0.2), false, 3 * kPi / 2 - 0.2},
                    AngleCase{"small_lead_lower", std::polar(1.0, 0.2), true, 3 * kPi / 2 + 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhaseChangeDotTest, IsPositiveOnlyWhenThePhaseHolds) {
  EXPECT_GT(MeasurePhaseChange({0.5, 0.5}, {0.4, 0.6}, false).dot, 0.0);
  EXPECT_LT(MeasurePhaseChange({0.5, 0.5}, {-0.4, -0.6}, false).dot, 0.0);
}

}  // namespace
