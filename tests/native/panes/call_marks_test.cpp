/*
 * Table-driven checks of the scan that picks call-like words out of received text, and of the
 * function that works out which region a piece of text began in. Each scan row gives one piece of
 * text with its position and starting state, and lists the words to be found plus the position and
 * region from which the next scan can carry on. The region matters because words inside a
 * transmission are not counted, so a wrong state at the join between two pieces would mark or lose
 * calls. The second table runs the other way, from the region at the end of a text back to the one
 * at its start.
 */
#include "panes/call_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace call_marks {
namespace {

struct ScanCase {
  const char* name;
  std::string text;
  // Position of the text's first character. Word positions and resumeAt are counted from the same
  // origin, so with 100 here a nine-character word at the front spans 100 to 109.
  long textBegin;
  TextRegion region;
  // False means the text may begin in the middle of a word, so its first word is skipped: "1ABC
  // W1AW " at 10 then yields only W1AW.
  bool atWordBoundary;
  // Each entry is begin, end and text, with the end one past the last character.
  std::vector<CallWord> words;
  // Start of a last word that has no delimiter yet, otherwise the end of the text. "DE K1AB" at 40
  // gives 43, so K1AB is read again once more text has come.
  long resumeAt;
  TextRegion regionAtResume;
};

class ScanCallWordsTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanCallWordsTest, FindsTheCompleteCallsOfReceivedText) {
  const ScanCase& c = GetParam();
  const CallWordScan scan = ScanCallWords(c.text, c.textBegin, c.region, c.atWordBoundary);
  EXPECT_EQ(scan.words, c.words);
  EXPECT_EQ(scan.resumeAt, c.resumeAt);
  EXPECT_EQ(scan.regionAtResume, c.regionAtResume);
}

constexpr auto kRx = TextRegion::kReceived;
constexpr auto kTx = TextRegion::kTransmission;
// The state between the opening of an end marker and its closing ">>". It lets a marker be split
// over two pieces of text; received text begins only after the close.
constexpr auto kEnd = TextRegion::kEndMarker;

// The literal "N\xD8" "CALL" is in two parts because a hex escape takes in every hex digit that
// follows, and the C and A of CALL would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCallWordsTest,
    testing::Values(
        ScanCase{"CallsAmongWords", "CQ TEST K1ABC DE W1AW K ", 0, kRx, true,
                 {{8, 13, "K1ABC"}, {17, 21, "W1AW"}}, 24, kRx},
        ScanCase{"PortableForms", "EA8/K1ABC K1ABC/P ", 100, kRx, true,
                 {{100, 109, "EA8/K1ABC"}, {110, 117, "K1ABC/P"}}, 118, kRx},
        ScanCase{"ReportsAndPlainWordsAreNoCalls", "599 579 TU QTH ", 0, kRx, true, {}, 15, kRx},
        ScanCase{"FiveNnIsTakenForACall", "5NN ", 0, kRx, true, {{0, 3, "5NN"}}, 4, kRx},
        ScanCase{"SlashedZeroCountsAsDigit", "N\xD8" "CALL ", 0, kRx, true, {{0, 6, "N\xD8" "CALL"}}, 7, kRx},
        ScanCase{"AWordWithoutDelimiterAfterItWaits", "DE K1AB", 40, kRx, true, {}, 43, kRx},
        ScanCase{"EveryDelimiterEndsAWord", "K1A,K2B.K3C!(K4D)K5E\tK6F\rK7G\n", 0, kRx, true,
                 {{0, 3, "K1A"}, {4, 7, "K2B"}, {8, 11, "K3C"}, {13, 16, "K4D"}, {17, 20, "K5E"},
                  {21, 24, "K6F"}, {25, 28, "K7G"}},
                 29, kRx},
        ScanCase{"HyphenColonApostropheStayInTheWord", "K1-A K2:B ", 0, kRx, true,
                 {{0, 4, "K1-A"}, {5, 9, "K2:B"}}, 10, kRx},
        ScanCase{"ALeadingPieceOfAWordIsSkipped", "1ABC W1AW ", 10, kRx, false, {{15, 19, "W1AW"}}, 20, kRx},
        ScanCase{"AtABoundaryTheFirstWordCounts", "1ABC W1AW ", 10, kRx, true,
                 {{10, 14, "1ABC"}, {15, 19, "W1AW"}}, 20, kRx},
        ScanCase{"EchoOnTransmissionIsLeftOut",
                 "K1ABC \r\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>\r\nW1AW DE K2XYZ\r\n<<TX Ended  - 04 Mar "
                 "2011 09:05:33 UTC>>\r\nW1AW ",
                 0, kRx, true, {{0, 5, "K1ABC"}, {108, 112, "W1AW"}}, 113, kRx},
        ScanCase{"EchoOffEndMarkerEndsTheLine",
                 "\r\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>K2XYZ<<TX Ended - 04 Mar 2011 09:05:33 UTC>>\r\nW1AW ",
                 0, kRx, true, {{89, 93, "W1AW"}}, 94, kRx},
        ScanCase{"AMarkerEndsTheWordBeforeIt", "K1ABC<<TX Started - 04 Mar 2011 09:05:03 UTC>>", 0, kRx, true,
                 {{0, 5, "K1ABC"}}, 46, kTx},
        ScanCase{"InsideATransmissionNothingCounts", "K1ABC W1AW ", 0, kTx, true, {}, 11, kTx},
        ScanCase{"TheEndMarkerRunsToItsClose", " - 04 Mar 2011 09:05:33 UTC>> K1ABC ", 0, kEnd, true,
                 {{30, 35, "K1ABC"}}, 36, kRx},
        ScanCase{"AnEndMarkerWithoutItsCloseYet", "<<TX Ended - 04 Mar", 0, kRx, true, {}, 19, kEnd},
        ScanCase{"EmptyText", "", 7, kRx, true, {}, 7, kRx}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

struct RegionCase {
  const char* name;
  std::string text;
  TextRegion regionAtEnd;
  TextRegion regionAtStart;
};

class RegionAtStartTest : public testing::TestWithParam<RegionCase> {};

// The first marker decides: an end marker means the text began inside a transmission, a start
// marker that it began as received text. Only without a marker does the region at the end carry
// back to the start.
TEST_P(RegionAtStartTest, FollowsTheFirstMarker) {
  EXPECT_EQ(RegionAtStart(GetParam().text, GetParam().regionAtEnd), GetParam().regionAtStart);
}

// In both rows with markers the region passed for the end differs from the expected one, so
// handing it back unchanged would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionAtStartTest,
    testing::Values(RegionCase{"NoMarkerKeepsTheEnd", "K1ABC W1AW", kTx, kTx},
                    RegionCase{"NoMarkerReceived", "K1ABC W1AW", kRx, kRx},
                    RegionCase{"EndMarkerFirst", "K1ABC<<TX Ended - x>> <<TX Started", kRx, kTx},
                    RegionCase{"StartMarkerFirst", "K1ABC <<TX Started x <<TX Ended", kTx, kRx}),
    [](const testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace call_marks
