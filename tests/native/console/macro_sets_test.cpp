#include <gtest/gtest.h>

#include <string>

#include "console/macro_sets.h"

namespace {

struct StepCase {
  int from;
  int previous;
  int next;
};

class MacroSetSteps : public testing::TestWithParam<StepCase> {};

TEST_P(MacroSetSteps, WrapAtBothEnds) {
  const StepCase& c = GetParam();
  EXPECT_EQ(macro::PreviousSet(c.from), c.previous);
  EXPECT_EQ(macro::NextSet(c.from), c.next);
}

INSTANTIATE_TEST_SUITE_P(Navigation, MacroSetSteps,
                         testing::Values(StepCase{0, 3, 1}, StepCase{1, 0, 2}, StepCase{2, 1, 3},
                                         StepCase{3, 2, 0},
                                         // start-up steps back one and forward one: -1 shows set 0
                                         StepCase{-1, 3, 0},
                                         // damaged files: always a valid set
                                         StepCase{4, 3, 0}, StepCase{7, 3, 0}, StepCase{-6, 3, 0}));

TEST(MacroSets, StartUpShowsTheStoredSet) {
  for (int stored : {0, 1, 2, 3}) EXPECT_EQ(macro::NextSet(stored - 1), stored);
}

TEST(MacroSets, Indexes) {
  EXPECT_EQ(macro::MacroIndex(0, 0), 0);
  EXPECT_EQ(macro::MacroIndex(0, 11), 11);
  EXPECT_EQ(macro::MacroIndex(1, 0), 12);
  EXPECT_EQ(macro::MacroIndex(3, 11), 47);
}

TEST(MacroSets, Texts) {
  EXPECT_EQ(macro::ButtonCaption(0, "M1"), "F1=M1");
  EXPECT_EQ(macro::ButtonCaption(11, "Sign off"), "F12=Sign off");
  EXPECT_EQ(macro::ButtonCaption(3, "100%s %d"), "F4=100%s %d");
  EXPECT_EQ(macro::ButtonCaption(4, ""), "F5=");
  EXPECT_EQ(macro::SetLabel(0), "Macro Set = 1");
  EXPECT_EQ(macro::SetLabel(3), "Macro Set = 4");
  EXPECT_EQ(macro::SetupTitle(11, 0), "F12 Set 1   Macro Setup Menu");
  EXPECT_EQ(macro::SetupTitle(3, 2), "F4 Set 3   Macro Setup Menu");
}

}  // namespace
