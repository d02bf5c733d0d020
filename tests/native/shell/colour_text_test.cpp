/*
 * Checks the conversion between a colour and its text form of three decimal numbers joined by
 * commas. A table drives ColourFromText through accepted and rejected texts, and a separate test
 * covers ColourText and the round trip through both.
 */
#include "shell/colour_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ColourCase {
  std::string text;
  // Empty when the text must be rejected as a whole.
  std::optional<RgbColour> colour;
};

class ColourFromTextTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourFromTextTest, ReadsThreeNumbersOrNothing) {
  EXPECT_EQ(ColourFromText(GetParam().text), GetParam().colour);
}

// 255 is accepted and 256 is not, in the first place as in the last. A missing number, a trailing
// comma, a leading space and a sign each reject the text.
INSTANTIATE_TEST_SUITE_P(Cases, ColourFromTextTest,
                         testing::Values(ColourCase{"255,64,64", RgbColour{255, 64, 64}},
                                         ColourCase{"0,0,0", RgbColour{0, 0, 0}},
                                         ColourCase{"0,255,255", RgbColour{0, 255, 255}},
                                         ColourCase{"256,0,0", std::nullopt},
                                         ColourCase{"0,0,256", std::nullopt},
                                         ColourCase{"1,2", std::nullopt},
                                         ColourCase{"1,2,3,", std::nullopt},
                                         ColourCase{"1,,3", std::nullopt},
                                         ColourCase{" 1,2,3", std::nullopt},
                                         ColourCase{"-1,2,3", std::nullopt},
                                         ColourCase{"", std::nullopt}));

TEST(ColourTextTest, WritesWhatItReads) {
  EXPECT_EQ(ColourText({255, 64, 64}), "255,64,64");
  // The parentheses around RgbColour keep the macro from splitting its argument at the commas
  // inside the braces.
  EXPECT_EQ(ColourFromText(ColourText({0, 128, 7})), (RgbColour{0, 128, 7}));
}

}  // namespace
