#include "shell/font_units.h"

#include <gtest/gtest.h>

namespace {

TEST(FontUnits, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(font_units::MulDiv(10, 96, 72), 13);   // 13.33
  EXPECT_EQ(font_units::MulDiv(3, 1, 2), 2);       // 1.5
  EXPECT_EQ(font_units::MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(font_units::MulDiv(5, 7, -2), -18);    // -17.5
  EXPECT_EQ(font_units::MulDiv(1, 1, 0), -1);
  EXPECT_EQ(font_units::MulDiv(2000000000, 2, 4), 1000000000);  // no overflow in between
}

TEST(FontUnits, TwelvePointsStayTwelvePointsAtAnyResolution) {
  for (int dpi : {72, 96, 120, 144, 192}) {
    const int pixels = font_units::PointsToPixelHeight(-12, dpi);
    EXPECT_LT(pixels, 0);
    EXPECT_EQ(font_units::PixelToPointsHeight(pixels, dpi), -12) << dpi;
  }
  EXPECT_EQ(font_units::PointsToPixelHeight(-10, 96), -13);
  EXPECT_EQ(font_units::PixelToPointsHeight(-16, 96), -12);
}

}  // namespace
