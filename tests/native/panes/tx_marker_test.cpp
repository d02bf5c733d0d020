#include "panes/tx_marker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  time.tm_isdst = 0;
  return time;
}

struct TimeCase {
  std::tm time;
  bool localTime;
  std::string text;
};

class TxMarkerTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TxMarkerTimeTest, FormatsTheTimeAsTheRuntimeNamesIt) {
  EXPECT_EQ(TxMarkerTime(GetParam().localTime, GetParam().time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TxMarkerTimeTest,
    testing::Values(TimeCase{At(2011, 3, 4, 9, 5, 3), false, " - 04 Mar 2011 09:05:03 UTC>>"},
                    TimeCase{At(2011, 3, 4, 9, 5, 3), true, " - 4 Mar 2011 9:05:03 AM >>"},
                    TimeCase{At(2011, 12, 31, 23, 59, 59), false, " - 31 Dec 2011 23:59:59 UTC>>"},
                    TimeCase{At(2011, 12, 31, 23, 59, 59), true, " - 31 Dec 2011 11:59:59 PM >>"},
                    // Midnight and noon are 12 on the 12-hour clock.
                    TimeCase{At(2024, 1, 9, 0, 0, 7), true, " - 9 Jan 2024 12:00:07 AM >>"},
                    TimeCase{At(2024, 1, 9, 12, 30, 0), true, " - 9 Jan 2024 12:30:00 PM >>"},
                    TimeCase{At(2024, 1, 9, 0, 0, 7), false, " - 09 Jan 2024 00:00:07 UTC>>"}));

struct ShapeCase {
  bool echo;
  bool started;
  std::string text;
  bool echoFormat;
};

class TxMarkerShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(TxMarkerShapeTest, FourShapes) {
  const TxMarker marker = BuildTxMarker(GetParam().echo, GetParam().started, false, At(2011, 3, 4, 9, 5, 3));
  EXPECT_EQ(marker.text, GetParam().text);
  EXPECT_EQ(marker.echoFormat, GetParam().echoFormat);
}

INSTANTIATE_TEST_SUITE_P(
    EchoAndStart, TxMarkerShapeTest,
    testing::Values(ShapeCase{true, true, "\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>\n", true},
                    ShapeCase{true, false, "\n<<TX Ended  - 04 Mar 2011 09:05:03 UTC>>\n", false},
                    ShapeCase{false, true, "\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>", true},
                    ShapeCase{false, false, "<<TX Ended - 04 Mar 2011 09:05:03 UTC>>\n", false}));

TEST(TxMarker, LocalTimeShapeKeepsItsBlankBeforeTheClosingMarks) {
  const TxMarker marker = BuildTxMarker(true, true, true, At(2011, 3, 4, 9, 5, 3));
  EXPECT_EQ(marker.text, "\n<<TX Started - 4 Mar 2011 9:05:03 AM >>\n");
}

}  // namespace
