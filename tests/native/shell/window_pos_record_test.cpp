#include "shell/window_pos_record.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPosRecord, ReadsTheThirteenFieldsAndTheStayOnTopBit) {
  const auto r = ParseWindowPos("32768:1:-1:-1:-1:-1:10:10:800:600:200:100:150");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->stayOnTop);
  EXPECT_EQ(r->flags, 0u);
  EXPECT_EQ(r->showCommand, 1);
  EXPECT_EQ(r->minX, -1);
  EXPECT_EQ(r->maxY, -1);
  EXPECT_EQ(r->left, 10);
  EXPECT_EQ(r->top, 10);
  EXPECT_EQ(r->right, 800);
  EXPECT_EQ(r->bottom, 600);
  EXPECT_EQ(r->rowHeights, (std::array<int, 3>{200, 100, 150}));
}

TEST(WindowPosRecord, AnythingShortOfThirteenFieldsIsIgnored) {
  const char* rejected[] = {
      "",
      "32768:1:-1:-1:-1:-1:10:10:800:600:200:100",  // twelve fields
      "garbage",
      "1:2:3:4:5:6:7:8:9:10:11:12:x",
      "1;2;3;4;5;6;7;8;9;10;11;12;13",
  };
  for (const char* text : rejected) EXPECT_FALSE(ParseWindowPos(text)) << text;
}

TEST(WindowPosRecord, NumbersReadAsPercentI) {
  const auto r = ParseWindowPos("0x8002:3:0:0:0:0:010:0:100:100:1:2:3");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->stayOnTop);
  EXPECT_EQ(r->flags, 2u);  // restore to maximised
  EXPECT_EQ(r->left, 8);     // octal
}

TEST(WindowPosRecord, WritingSetsOrClearsTheStayOnTopBit) {
  WindowPosRecord r;
  r.flags = 2;
  r.showCommand = 3;
  r.minX = r.minY = r.maxX = r.maxY = -1;
  r.left = 10;
  r.top = 20;
  r.right = 810;
  r.bottom = 620;
  r.rowHeights = {200, 100, 150};
  EXPECT_EQ(FormatWindowPos(r), "2:3:-1:-1:-1:-1:10:20:810:620:200:100:150");
  r.stayOnTop = true;
  EXPECT_EQ(FormatWindowPos(r), "32770:3:-1:-1:-1:-1:10:20:810:620:200:100:150");
  const auto back = ParseWindowPos(FormatWindowPos(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->flags, 2u);
  EXPECT_TRUE(back->stayOnTop);
  // A stray bit in the flags never survives without the flag.
  r.stayOnTop = false;
  r.flags = 0x8001;
  EXPECT_EQ(FormatWindowPos(r).substr(0, 2), "1:");
}

}  // namespace

namespace {

TEST(WindowPosRecord, OnlyNormalMinimisedAndMaximisedShowsAreKept) {
  const struct {
    int stored;
    int started;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {5, 1}, {11, 1}, {-1, 1}, {99, 1}};
  for (const auto& c : cases) EXPECT_EQ(ReachableShowCommand(c.stored), c.started) << c.stored;
}

}  // namespace
