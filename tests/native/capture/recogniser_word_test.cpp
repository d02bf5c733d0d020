#include "capture/recognisers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct WordCase {
  std::string word;
  bool reportStart;
  bool callSign;
};

void PrintTo(const WordCase& c, std::ostream* os) {
  *os << '"';
  for (unsigned char ch : c.word) {
    if (ch >= 0x80) *os << "\\x" << std::hex << int{ch} << std::dec;
    else *os << ch;
  }
  *os << '"';
}

class WordClassTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordClassTest, TellsReportsFromCallSigns) {
  EXPECT_EQ(IsReportStart(GetParam().word), GetParam().reportStart);
  EXPECT_EQ(IsCallSign(GetParam().word), GetParam().callSign);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordClassTest,
    testing::Values(
        WordCase{"599", true, false}, WordCase{"579", true, false},
        WordCase{"11", true, false}, WordCase{"59901", true, false},
        WordCase{"59A", true, false}, WordCase{"5NN", false, true},
        WordCase{"059", false, true}, WordCase{"\xD8" "59", false, true},
        WordCase{"509", false, true}, WordCase{"5\xD8" "9", false, true},
        WordCase{"699", false, true}, WordCase{"73", false, true},
        WordCase{"W1AW", false, true}, WordCase{"K\xD8XYZ", false, true},
        WordCase{"W1AW/4", false, true}, WordCase{"QTH", false, false},
        WordCase{"JOHN", false, false}, WordCase{"", false, false},
        WordCase{"\xB5\xB9", false, false},
        // A one-character word is tested in both places.
        WordCase{"1", true, false}, WordCase{"5", true, false},
        WordCase{"6", false, true}, WordCase{"9", false, true},
        WordCase{"0", false, true}, WordCase{"\xD8", false, true},
        WordCase{"A", false, false}));

// A one-character view of a longer buffer tests its own character twice and
// never the next one in the buffer.
TEST(ReportBoundsTest, OneCharacterViewIgnoresWhatFollows) {
  const std::string_view buffer = "5X";
  EXPECT_TRUE(IsReportStart(buffer.substr(0, 1)));
  EXPECT_FALSE(IsReportStart(buffer));
  EXPECT_FALSE(IsReportStart(std::string_view("59").substr(0, 0)));
}

struct ReportCase {
  std::string_view word;
  std::string_view report;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << '"' << c.word << '"'; }

class ReportOfTest : public testing::TestWithParam<ReportCase> {};
TEST_P(ReportOfTest, TakesTheFirstThreeCharacters) {
  EXPECT_EQ(ReportOf(GetParam().word), GetParam().report);
}
INSTANTIATE_TEST_SUITE_P(
    Words, ReportOfTest,
    testing::Values(ReportCase{"599", "599"}, ReportCase{"59901", "599"},
                    ReportCase{"57", "57"}, ReportCase{"5", "5"}, ReportCase{"", ""}));

}  // namespace
