#include "script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace standin {
namespace {

constexpr std::uint32_t kChar = kCodeReceivedChar;
constexpr std::uint32_t kTx = kCodeTransmitState;
constexpr std::uint32_t kFreq = kCodeFrequency;

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<ScriptStep> steps;
};

// Cases print as their names, which also name the tests.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class StandinScriptReads : public testing::TestWithParam<ReadCase> {};

TEST_P(StandinScriptReads, IntoSteps) {
  const Script script = ParseScript(GetParam().text);
  EXPECT_EQ(script.steps, GetParam().steps);
  EXPECT_TRUE(script.ignoredLines.empty());
}

const ReadCase kReadCases[] = {
    {"Empty", "", {}},
    {"CommentsAndBlankLines", "# a comment\n\n   \n  # indented comment\n", {}},
    {"TextCharactersFollowWithoutDelay", "250 text CQ\n", {{250, kChar, 'C'}, {0, kChar, 'Q'}}},
    {"TextKeepsInnerAndTrailingBlanks", "0 text  A B \n",
     {{0, kChar, ' '}, {0, kChar, 'A'}, {0, kChar, ' '}, {0, kChar, 'B'}, {0, kChar, ' '}}},
    {"TextEscapes", "5 text \\r\\n\\t\\\\\\x41\\xe9",
     {{5, kChar, '\r'}, {0, kChar, '\n'}, {0, kChar, '\t'}, {0, kChar, '\\'}, {0, kChar, 'A'}, {0, kChar, 0xE9}}},
    {"TextEightBitBytesArePositive", "0 text \xD8", {{0, kChar, 0xD8}}},
    {"RawCharacterValue", "10 char 0x130", {{10, kChar, 0x130}}},
    {"TransmitState", "100 tx 1\n200 tx 0\n", {{100, kTx, 1}, {200, kTx, 0}}},
    {"Frequency", "0 freq 14085", {{0, kFreq, 14085}}},
    {"NegativeFrequency", "0 freq -5", {{0, kFreq, -5}}},
    {"AnyCode", "1 code 0x8001 0\n2 code 32770 7030", {{1, 0x8001, 0}, {2, 0x8002, 7030}}},
    {"FullUnsignedRangeWraps", "0 char 0xFFFFFFFF", {{0, kChar, -1}}},
    {"LowestSignedValue", "0 char -2147483648", {{0, kChar, -2147483647 - 1}}},
    {"WindowsLineEndings", "1 tx 1\r\n2 text A\r\n", {{1, kTx, 1}, {2, kChar, 'A'}}},
    {"BlanksAroundWords", "\t 7  \t freq\t 3580  ", {{7, kFreq, 3580}}},
    {"LeadingZeroIsDecimal", "010 tx 010", {{10, kTx, 10}}},
    {"LongestDelay", "2147483647 tx 0", {{2147483647u, kTx, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StandinScriptReads, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct BadLineCase {
  const char* name;
  std::string line;
};

void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }

class StandinScriptSkips : public testing::TestWithParam<BadLineCase> {};

// The bad line is the second of three; the good lines around it still count.
TEST_P(StandinScriptSkips, BadLineAndReportsIt) {
  const Script script = ParseScript("1 tx 1\n" + GetParam().line + "\n3 tx 0\n");
  const std::vector<ScriptStep> expected = {{1, kTx, 1}, {3, kTx, 0}};
  EXPECT_EQ(script.steps, expected);
  EXPECT_EQ(script.ignoredLines, std::vector<int>{2});
}

const BadLineCase kBadLines[] = {
    {"UnknownVerb", "5 beep 1"},
    {"MissingDelay", "tx 1"},
    {"NegativeDelay", "-1 tx 1"},
    {"DelayTooLong", "2147483648 tx 1"},
    {"MissingValue", "5 tx"},
    {"ExtraWord", "5 tx 1 2"},
    {"NotANumber", "5 freq 14o85"},
    {"EmptyHex", "5 char 0x"},
    {"ValueTooLarge", "5 char 0x100000000"},
    {"ValueTooSmall", "5 char -2147483649"},
    {"CodeWithoutValue", "5 code 0x8001"},
    {"NegativeCode", "5 code -1 0"},
    {"TextWithoutCharacters", "5 text"},
    {"TextOnlySeparator", "5 text "},
    {"UnknownEscape", "5 text a\\qb"},
    {"TrailingBackslash", "5 text ab\\"},
    {"ShortHexEscape", "5 text \\x4"},
    {"BadHexEscape", "5 text \\x4g"},
    {"DelayOnly", "5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StandinScriptSkips, testing::ValuesIn(kBadLines),
                         [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

TEST(StandinScriptLines, AreNumberedFromOneCountingCommentsAndBlanks) {
  const Script script = ParseScript("# first\n\nnonsense\n1 tx 1\nmore nonsense");
  EXPECT_EQ(script.ignoredLines, (std::vector<int>{3, 5}));
  EXPECT_EQ(script.steps.size(), 1u);
}

}  // namespace
}  // namespace standin
