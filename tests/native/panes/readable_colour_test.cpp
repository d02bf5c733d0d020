#include "panes/readable_colour.h"

#include <gtest/gtest.h>

namespace readable_colour {
namespace {

TEST(ContrastRatioTest, RunsFromOneToTwentyOne) {
  EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({10, 200, 30}, {10, 200, 30}), 1.0);
  // Pure red on black: luminance 0.2126.
  EXPECT_NEAR(ContrastRatio({255, 0, 0}, {0, 0, 0}), 5.252, 0.001);
}

struct ReadableCase {
  const char* name;
  Rgb colour;
  Rgb background;
  Rgb readable;
};

class ReadableOnTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableOnTest, KeepsOrBlendsTheColour) {
  const ReadableCase& c = GetParam();
  const Rgb readable = ReadableOn(c.colour, c.background);
  EXPECT_EQ(readable, c.readable);
  EXPECT_GE(ContrastRatio(readable, c.background), kLeastContrast);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableOnTest,
    testing::Values(
        ReadableCase{"LightRedOnBlackStays", {255, 64, 64}, {0, 0, 0}, {255, 64, 64}},
        ReadableCase{"CyanOnBlackStays", {0, 255, 255}, {0, 0, 0}, {0, 255, 255}},
        ReadableCase{"LightRedOnWhiteStays", {255, 64, 64}, {255, 255, 255}, {255, 64, 64}},
        // Cyan on white (1.25:1) darkens: 0.35 of the way to black falls just short (2.998:1), 0.4 gives 3.49:1.
        ReadableCase{"CyanOnWhiteDarkens", {0, 255, 255}, {255, 255, 255}, {0, 153, 153}},
        // Black on black lightens: 0.4 of the way to white, 3.66:1.
        ReadableCase{"BlackOnBlackLightens", {0, 0, 0}, {0, 0, 0}, {102, 102, 102}},
        // White on white darkens: 0.45 of the way to black.
        ReadableCase{"WhiteOnWhiteDarkens", {255, 255, 255}, {255, 255, 255}, {140, 140, 140}}),
    [](const testing::TestParamInfo<ReadableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace readable_colour
