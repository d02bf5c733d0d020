/*
 * Checks a squelch meter that maps levels and a threshold from 0 to 100 onto rows counted from the
 * top. The threshold can be set directly or by clicking a row. Both the value and the row have to
 * survive as given, since truncation would change one when derived from the other.
 */
#include "psk/display/squelch_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(SquelchScale, ThresholdReadsBackAsSetWhateverTheHeight) {
  for (int height : {0, 1, 2, 3, 7, 20, 100}) {
    for (int threshold : {0, 1, 25, 50, 99, 100}) {
      SquelchScale scale;
      scale.SetHeight(height);
      scale.SetThreshold(threshold);
      scale.SetLevel(40);
      EXPECT_EQ(scale.Threshold(), threshold) << "height " << height;
    }
  }
}

TEST(SquelchScale, ThresholdLineRowFromTheTop) {
  struct Case { int height; int threshold; int row; };
  // The row is (100 - threshold) x height / 100, truncated: height 3 with threshold 25 gives 2.25,
  // so 2.
  const Case cases[] = {
      {100, 25, 75}, {40, 25, 30}, {100, 100, 0}, {100, 0, 100}, {2, 25, 1}, {2, 50, 1}, {3, 25, 2},
  };
  for (const Case& c : cases) {
    SquelchScale scale;
    scale.SetHeight(c.height);
    scale.SetThreshold(c.threshold);
    EXPECT_EQ(scale.ThresholdY(), c.row) << "height " << c.height << " threshold " << c.threshold;
  }
}

TEST(SquelchScale, ClickSetsTheThresholdFromTheRow) {
  struct Case { int height; int y; int threshold; };
  const Case cases[] = {
      {100, 0, 100}, {100, 100, 0}, {100, 50, 50}, {100, 75, 25}, {40, 30, 25}, {40, 1, 98},
      {2, 1, 50}, {2, 0, 100}, {100, -5, 100}, {100, 130, 0},
  };
  for (const Case& c : cases) {
    SquelchScale scale;
    scale.SetHeight(c.height);
    scale.SetThreshold(25);
    scale.Click(c.y);
    EXPECT_EQ(scale.Threshold(), c.threshold) << "height " << c.height << " y " << c.y;
    // The line stays on the clicked row: at height 40, row 1 gives threshold 98, whose own row
    // would be 0.
    EXPECT_EQ(scale.ThresholdY(), c.y < 0 ? 0 : (c.y > c.height ? c.height : c.y));
  }
}

TEST(SquelchScale, ClickOnAMeterWithoutRowsChangesNothing) {
  SquelchScale scale;
  scale.SetThreshold(25);
  scale.Click(0);
  EXPECT_EQ(scale.Threshold(), 25);
}

TEST(SquelchScale, LevelAboveTheThresholdLine) {
  struct Case { int level; bool above; int levelRow; };
  // A level equal to the threshold is not above it, and one far below stops at row 200 instead of
  // 400.
  const Case cases[] = {{80, true, 20}, {26, true, 74}, {25, false, 75}, {10, false, 90}, {-300, false, 200}};
  for (const Case& c : cases) {
    SquelchScale scale;
    scale.SetHeight(100);
    scale.SetThreshold(25);
    scale.SetLevel(c.level);
    EXPECT_EQ(scale.LevelY(), c.levelRow) << "level " << c.level;
    EXPECT_EQ(scale.LevelAboveThreshold(), c.above) << "level " << c.level;
  }
}

}  // namespace
