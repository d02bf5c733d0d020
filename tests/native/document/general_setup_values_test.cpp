#include <gtest/gtest.h>

#include <string>

#include "document/clock_adjust.h"
#include "document/storable_text.h"

namespace {

struct SpinCase {
  int value;
  int positionChange;
  int expected;
};

class ClockAdjustSpin : public testing::TestWithParam<SpinCase> {};

TEST_P(ClockAdjustSpin, HundredPpmPerStepWithinRange) {
  const SpinCase& c = GetParam();
  EXPECT_EQ(clock_adjust::Step(c.value, c.positionChange), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, ClockAdjustSpin,
                         testing::Values(SpinCase{0, -1, 100},          // up arrow
                                         SpinCase{0, 1, -100},          // down arrow
                                         SpinCase{4900, -1, 5000},      // onto the upper limit
                                         SpinCase{5000, -1, 5000},      // clamped there
                                         SpinCase{4950, -1, 5000},
                                         SpinCase{-4900, 1, -5000},     // onto the lower limit
                                         SpinCase{-5000, 1, -5000},
                                         SpinCase{-4950, 1, -5000},
                                         SpinCase{37, -2, 237},
                                         SpinCase{0, 0, 0},
                                         SpinCase{0, 2147483647, -5000},  // no overflow
                                         SpinCase{0, -2147483647 - 1, 5000}));

TEST(StorableText, DropsTheSeparatorAndCutsAtTheLimit) {
  EXPECT_EQ(StorableText("CQ\x05 de\x05", 2000), "CQ de");
  EXPECT_EQ(StorableText(std::string(25, 'a'), 25), std::string(25, 'a'));
  EXPECT_EQ(StorableText(std::string(26, 'a'), 25), std::string(25, 'a'));
  EXPECT_EQ(StorableText(std::string(2047, 'c') + "\x05", 2047), std::string(2047, 'c'));
  EXPECT_EQ(StorableText(std::string(2048, 'c'), 2047), std::string(2047, 'c'));
  EXPECT_EQ(StorableText("\xD8\r\n", 25), "\xD8\r\n");
  EXPECT_EQ(StorableText("", 25), "");
}

}  // namespace
