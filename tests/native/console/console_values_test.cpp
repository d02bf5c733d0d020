#include "console/console_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleValues, FrequenciesStayWithin100To2200Hz) {
  const struct {
    int in, out;
  } cases[] = {{-5, 100}, {0, 100}, {99, 100}, {100, 100}, {101, 101}, {1000, 1000},
               {2199, 2199}, {2200, 2200}, {2201, 2200}, {100000, 2200}};
  for (const auto& c : cases) EXPECT_EQ(console::ClampFrequency(c.in), c.out) << c.in;
}

TEST(ConsoleValues, ZoomStaysWithin1To10) {
  const struct {
    int in, out;
  } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {9, 9}, {10, 10}, {11, 10}};
  for (const auto& c : cases) EXPECT_EQ(console::ClampZoom(c.in), c.out) << c.in;
}

TEST(ConsoleValues, TooltipIsTheFirst79Characters) {
  const std::string seventyNine(79, 'a');
  const struct {
    std::string text, tooltip;
  } cases[] = {
      {"", ""},
      {"CQ CQ DE <MYCALL>", "CQ CQ DE <MYCALL>"},
      {std::string(78, 'a'), std::string(78, 'a')},
      {seventyNine, seventyNine},
      {seventyNine + "b", seventyNine},
      {seventyNine + std::string(2000, 'c'), seventyNine},
      {std::string("\xD8") + std::string(100, 'x'), std::string("\xD8") + std::string(78, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(console::MacroTooltip(c.text), c.tooltip) << c.text.size();
}

TEST(ConsoleValues, ScaleLabelsPerTab) {
  const struct {
    int tab, firstHz, lastHz, zoom, width;
    const char *low, *high, *zoomText;
    bool enabled;
  } cases[] = {
      {0, 100, 2199, 1, 2, "100 Hz", "2199 Hz", "Zoom X1", true},
      {1, 1050, 1260, 10, 2, "1050 Hz", "1260 Hz", "Zoom X10", true},
      {2, 100, 2199, 3, 0, "0 Sec", "0.00Sec", "", false},
      {2, 100, 2199, 3, 5513, "0 Sec", "1.00Sec", "", false},
      {2, 100, 2199, 3, 400, "0 Sec", "0.07Sec", "", false},
      {2, 100, 2199, 3, 60000, "0 Sec", "10.88Sec", "", false},
      {3, 100, 2199, 3, 400, "", "", "", false},
  };
  for (const auto& c : cases) {
    const console::ScaleLabels labels = console::ScaleLabelsFor(c.tab, c.firstHz, c.lastHz, c.zoom, c.width);
    EXPECT_EQ(labels.low, c.low) << c.tab;
    EXPECT_EQ(labels.high, c.high) << c.tab << " " << c.width;
    EXPECT_EQ(labels.zoom, c.zoomText) << c.tab;
    EXPECT_EQ(labels.zoomControlsEnabled, c.enabled) << c.tab;
  }
}

TEST(ConsoleValues, FrequencyViewsAreTheFirstTwoTabs) {
  EXPECT_TRUE(console::IsFrequencyView(0));
  EXPECT_TRUE(console::IsFrequencyView(1));
  EXPECT_FALSE(console::IsFrequencyView(2));
  EXPECT_FALSE(console::IsFrequencyView(3));
}

TEST(ConsoleValues, ReportsRefilledWith599) {
  const struct {
    const char *rstr, *rsts;
    bool fillRstr, fillRsts;
  } cases[] = {
      {"599", "599", false, false}, {"579", "599", true, false}, {"599", "579", false, true},
      {"579", "589", true, true},   {"", "", true, true},        {"", "599", true, false},
      {"5999", "599", true, false}, {"59", "599", true, false},
  };
  for (const auto& c : cases) {
    const console::ReportRefill refill = console::ReportsToRefill(c.rstr, c.rsts);
    EXPECT_EQ(refill.rstr, c.fillRstr) << c.rstr << "/" << c.rsts;
    EXPECT_EQ(refill.rsts, c.fillRsts) << c.rstr << "/" << c.rsts;
  }
}

TEST(ConsoleValues, ALoggedContactIsToldWithItsBandAndTime) {
  const struct {
    const char *call, *band;
    int hour, minute;
    const char* notice;
  } cases[] = {{"K1ABC", "20m", 14, 2, "K1ABC logged 20m 14:02"},
               {"W1AW", "40m", 0, 0, "W1AW logged 40m 00:00"},
               {"DL1XYZ", "", 23, 59, "DL1XYZ logged 23:59"}};
  for (const auto& c : cases) EXPECT_EQ(console::LoggedNotice(c.call, c.band, c.hour, c.minute), c.notice);
}

}  // namespace
