#include "psk/receive/frequency_steering.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct SteeringCase {
  unsigned receive;
  double locked;
  unsigned steered;
};

class ReceiveSteering : public testing::TestWithParam<SteeringCase> {};

TEST_P(ReceiveSteering, MovesTowardsTheLockedCarrier) {
  const SteeringCase& c = GetParam();
  EXPECT_EQ(SteerReceiveFrequency(c.receive, c.locked), c.steered)
      << c.receive << " Hz towards " << c.locked << " Hz";
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ReceiveSteering,
    testing::Values(SteeringCase{1000, 990.0, 997},    // a third of 10, truncated
                    SteeringCase{1000, 1010.0, 1003},
                    SteeringCase{1000, 998.0, 999},    // 1 Hz steps inside 3 Hz
                    SteeringCase{1000, 1002.0, 1001},
                    SteeringCase{1000, 999.0, 1000},   // dead band
                    SteeringCase{1000, 1001.0, 1000},
                    SteeringCase{1000, 1000.0, 1000},
                    SteeringCase{1000, 998.95, 1000},  // just inside the dead band
                    SteeringCase{1000, 1001.05, 1000},
                    SteeringCase{1000, 998.85, 999},   // just outside it
                    SteeringCase{1000, 1001.15, 1001},
                    SteeringCase{1000, 997.0, 999},    // d = 3 takes a 1 Hz step
                    SteeringCase{1000, 1003.0, 1001},
                    SteeringCase{1000, 996.5, 999},    // d = 3.5, a third is 1
                    SteeringCase{1000, 1003.5, 1001},
                    SteeringCase{1000, 994.0, 998},
                    SteeringCase{1500, 900.0, 1300},
                    SteeringCase{10, -1000.0, 0},      // never below 0
                    SteeringCase{1000, std::numeric_limits<double>::quiet_NaN(), 1000}));

// The step beyond 3 Hz is a third of the offset truncated toward zero, never
// rounded: 5 Hz moves 1, 6 Hz moves 2, on both sides.
INSTANTIATE_TEST_SUITE_P(
    TruncatedThird, ReceiveSteering,
    testing::Values(SteeringCase{1000, 995.0, 999},     // 5 / 3 = 1.67 -> 1
                    SteeringCase{1000, 1005.0, 1001},
                    SteeringCase{1000, 994.1, 999},     // 5.9 / 3 = 1.97 -> 1
                    SteeringCase{1000, 1005.9, 1001},
                    SteeringCase{1000, 991.0, 997},     // 9 / 3 = 3 exactly
                    SteeringCase{1000, 1009.0, 1003},
                    SteeringCase{1000, 988.5, 997},     // 11.5 / 3 = 3.83 -> 3
                    SteeringCase{1000, 1011.5, 1003},
                    SteeringCase{1000, 996.99, 999},    // 3.01 / 3 = 1.003 -> 1
                    SteeringCase{1000, 1003.01, 1001}));

// d = F - f exactly 1.1 or -1.1 stays inside the dead band; 1 - (-0.1) and
// 1 - 2.1 are exactly the double 1.1 and -1.1.
TEST(ReceiveSteeringBounds, DeadBandIncludesBothEdges) {
  ASSERT_EQ(1.0 - (-0.1), 1.1);
  ASSERT_EQ(1.0 - 2.1, -1.1);
  EXPECT_EQ(SteerReceiveFrequency(1, -0.1), 1u);
  EXPECT_EQ(SteerReceiveFrequency(1, 2.1), 1u);
  // d = 3 exactly takes the 1 Hz step, not a third.
  EXPECT_EQ(SteerReceiveFrequency(3, 0.0), 2u);
  EXPECT_EQ(SteerReceiveFrequency(0, 3.0), 1u);
}

}  // namespace
