// Check partial: the lines the list shows for what is typed, from literal
// master lists and calls worked before; and the set of known calls beneath.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "logbook/check_partial_match.h"
#include "logbook/known_calls.h"

namespace {

using logbook::CheckPartialLine;
using logbook::KnownCalls;

struct MatchCase {
  const char* name;
  std::vector<std::string> master;
  std::vector<std::string> worked;
  std::vector<std::string> dupes;  // of the calls worked before
  std::string typed;
  std::vector<std::string> shown;  // the lines' texts, in order
};

class CheckPartialLinesTest : public testing::TestWithParam<MatchCase> {};

TEST_P(CheckPartialLinesTest, ShowsTheMatchesInOrder) {
  const MatchCase& c = GetParam();
  const KnownCalls master(c.master);
  const KnownCalls worked(c.worked);
  std::vector<std::string> asked;
  const std::vector<CheckPartialLine> lines =
      logbook::CheckPartialLines(c.typed, master, worked, [&](std::string_view call) {
        asked.emplace_back(call);
        for (const std::string& dupe : c.dupes)
          if (dupe == call) return true;
        return false;
      });
  std::vector<std::string> shown;
  for (const CheckPartialLine& line : lines) shown.push_back(line.text);
  EXPECT_EQ(shown, c.shown);
  // What a line gives the call field: its call without a mark, nothing for the separator.
  for (const CheckPartialLine& line : lines) {
    if (line.text == "--------") {
      EXPECT_EQ(line.call, "");
    } else if (line.text[0] == '*' || line.text[0] == '?') {
      EXPECT_EQ(line.call, line.text.substr(1));
    } else {
      EXPECT_EQ(line.call, line.text);
    }
  }
  // Only calls worked before are asked about.
  for (const std::string& call : asked) EXPECT_TRUE(worked.Contains(call)) << call;
}

std::vector<std::string> Calls(const char* prefix, char first, char last) {
  std::vector<std::string> calls;
  for (char c = first; c <= last; ++c) calls.push_back(std::string(prefix) + c);
  return calls;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPartialLinesTest,
    testing::Values(
        MatchCase{"ExactThenWorkedThenTheRestAlphabetically",
                  {"N1K1AB", "K1ABC", "K1A", "W1AW", "AK1AZ", "K1AW", "K1AZ"},
                  {"K1AW", "ZK1AQ"},
                  {"K1AW"},
                  "k1a",
                  {"K1A", "*K1AW", "ZK1AQ", "AK1AZ", "K1ABC", "K1AZ", "N1K1AB"}},
        MatchCase{"TheLogAloneWithoutAMasterList", {}, {"K1ABC", "W1AW", "N1K1AB"}, {"W1AW"}, "1A",
                  {"K1ABC", "N1K1AB", "*W1AW"}},
        MatchCase{"AWorkedCallInTheMasterListShowsOnce", {"K1ABC", "K1ABD"}, {"K1ABD"}, {}, "K1A",
                  {"K1ABD", "K1ABC"}},
        MatchCase{"ADupeTypedInFullIsMarked", {"K1AW", "W1AW"}, {"K1AW"}, {"K1AW"}, "K1AW",
                  {"*K1AW", "--------", "?W1AW"}},
        MatchCase{"OneCharacterIsTooFew", {"K1ABC"}, {}, {}, "K", {}},
        MatchCase{"TwoCharactersAreEnough", {"K1ABC"}, {}, {}, "1A", {"K1ABC"}},
        MatchCase{"AClearedFieldShowsNothing", {"K1ABC"}, {"K1ABC"}, {}, "", {}},
        MatchCase{"ASlashedZeroIsAZero", {"G0ABC", "G0ABD", "GABC"}, {}, {}, "G\xD8" "A", {"G0ABC", "G0ABD"}},
        MatchCase{"ASlashedZeroCountsTowardsTwoCharacters", {"G0ABC"}, {}, {}, "\xD8" "A", {"G0ABC"}},
        MatchCase{"APortableFormInTheFile", {"VE3ABC/P", "VE3XYZ", "K1VE"}, {}, {}, "VE3",
                  {"VE3ABC/P", "VE3XYZ"}},
        MatchCase{"ThePortableSuffixIsMatchedToo", {"VE3ABC/P", "VE3ABC"}, {}, {}, "C/P", {"VE3ABC/P"}},
        MatchCase{"ChangedMissingAndExtraCharacters",
                  {"K1ABC", "K1ABD", "K1AC", "K1XABC", "K1ABCD", "K2ABD"},
                  {},
                  {},
                  "K1ABC",
                  {"K1ABC", "K1ABCD", "--------", "?K1ABD", "?K1AC", "?K1XABC"}},
        MatchCase{"OneOffWithoutPartialMatchesHasNoSeparator", {"K1ABC", "K1ABD", "K1AB"}, {}, {}, "K1ABE",
                  {"?K1AB", "?K1ABC", "?K1ABD"}},
        MatchCase{"NoOneOffBelowFourCharacters", {"K1B"}, {}, {}, "K1A", {}},
        MatchCase{"OneOffFromFourCharacters", {"K1AC"}, {}, {}, "K1AB", {"?K1AC"}},
        MatchCase{"OneOffWorkedBeforeComeFirst", {"K1ABA", "K1ABD"}, {"K1ABE"}, {"K1ABE"}, "K1ABC",
                  {"?K1ABE", "?K1ABA", "?K1ABD"}},
        MatchCase{"TwelvePartialMatchesAllShow", Calls("W1A", 'A', 'L'), {}, {}, "W1A",
                  {"W1AA", "W1AB", "W1AC", "W1AD", "W1AE", "W1AF", "W1AG", "W1AH", "W1AI", "W1AJ", "W1AK",
                   "W1AL"}},
        MatchCase{"ThirteenPartialMatchesShowTwelve", Calls("W1A", 'A', 'M'), {}, {}, "W1A",
                  {"W1AA", "W1AB", "W1AC", "W1AD", "W1AE", "W1AF", "W1AG", "W1AH", "W1AI", "W1AJ", "W1AK",
                   "W1AL"}},
        MatchCase{"TheTwelveTakeTheWorkedCallsFirst", Calls("W1A", 'A', 'N'), {"W1AN", "W1AZ"}, {}, "W1A",
                  {"W1AN", "W1AZ", "W1AA", "W1AB", "W1AC", "W1AD", "W1AE", "W1AF", "W1AG", "W1AH", "W1AI",
                   "W1AJ"}},
        MatchCase{"SixOneOffMatchesAllShow", Calls("K1AB", 'D', 'I'), {}, {}, "K1ABC",
                  {"?K1ABD", "?K1ABE", "?K1ABF", "?K1ABG", "?K1ABH", "?K1ABI"}},
        MatchCase{"SevenOneOffMatchesShowSix", Calls("K1AB", 'D', 'J'), {}, {}, "K1ABC",
                  {"?K1ABD", "?K1ABE", "?K1ABF", "?K1ABG", "?K1ABH", "?K1ABI"}}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(OneOffCallsTest, FindsEachKindOfOneCharacterDifferenceButNeverTheCallItself) {
  const KnownCalls master({"DL1ABC", "DL1ABD", "DL1AB", "DL1ABCX", "DL11ABC", "L1ABC", "DL2ABD"});
  const KnownCalls worked({"DL1ABC/P"});
  EXPECT_EQ(logbook::OneOffCalls("DL1ABC", master, worked),
            (std::vector<std::string>{"DL11ABC", "DL1AB", "DL1ABCX", "DL1ABD", "L1ABC"}));
  EXPECT_EQ(logbook::OneOffCalls("DL1ABC/", master, worked),
            (std::vector<std::string>{"DL1ABC", "DL1ABC/P", "DL1ABCX"}));
}

struct KeyCase {
  const char* typed;
  const char* key;
};

class CheckPartialKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(CheckPartialKeyTest, FoldsTheTypedCall) {
  EXPECT_EQ(logbook::CheckPartialKey(GetParam().typed), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, CheckPartialKeyTest,
                         testing::Values(KeyCase{"k1abc", "K1ABC"}, KeyCase{"G\xD8XYZ", "G0XYZ"},
                                         KeyCase{"g\xF8xyz", "G0XYZ"}, KeyCase{" K1 ABC ", "K1ABC"},
                                         KeyCase{"VE3ABC/P", "VE3ABC/P"}, KeyCase{"", ""}));

TEST(KnownCallsTest, HoldsEachCallOnceInOrder) {
  KnownCalls calls({"W1AW", "K1ABC", "", "W1AW", "AA1A"});
  EXPECT_EQ(calls.Size(), 3u);
  std::vector<std::string> all;
  calls.ForEachContaining("A", [&](std::string_view call) {
    all.emplace_back(call);
    return true;
  });
  EXPECT_EQ(all, (std::vector<std::string>{"AA1A", "K1ABC", "W1AW"}));
  EXPECT_TRUE(calls.Contains("AA1A"));
  EXPECT_TRUE(calls.Contains("W1AW"));
  EXPECT_FALSE(calls.Contains("W1A"));
  EXPECT_FALSE(calls.Contains(""));
}

TEST(KnownCallsTest, AVisitCanStopTheSearch) {
  const KnownCalls calls({"K1AA", "K1AB", "K1AC"});
  std::vector<std::string> seen;
  calls.ForEachContaining("K1A", [&](std::string_view call) {
    seen.emplace_back(call);
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"K1AA", "K1AB"}));
}

TEST(KnownCallsTest, ACallIsVisitedOnceHoweverOftenItHoldsThePart) {
  const KnownCalls calls({"AAAA", "BAB"});
  std::vector<std::string> seen;
  calls.ForEachContaining("A", [&](std::string_view call) {
    seen.emplace_back(call);
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"AAAA", "BAB"}));
}

std::vector<std::string> All(const KnownCalls& calls) {
  std::vector<std::string> seen;
  calls.ForEachContaining("1", [&](std::string_view call) {
    seen.emplace_back(call);
    return true;
  });
  return seen;
}

TEST(KnownCallsTest, InsertKeepsTheOrderAtTheFrontInTheMiddleAndAtTheEnd) {
  KnownCalls calls({"K1AA", "K1AC"});
  calls.Insert("K1AB");
  calls.Insert("K1AB");
  calls.Insert("AA1A");
  calls.Insert("W1AW");
  calls.Insert("");
  EXPECT_EQ(calls.Size(), 5u);
  EXPECT_EQ(All(calls), (std::vector<std::string>{"AA1A", "K1AA", "K1AB", "K1AC", "W1AW"}));
  for (const char* call : {"AA1A", "K1AA", "K1AB", "K1AC", "W1AW"}) EXPECT_TRUE(calls.Contains(call)) << call;
  EXPECT_FALSE(calls.Contains("K1A"));
}

TEST(KnownCallsTest, InsertIntoAnEmptySet) {
  KnownCalls calls;
  EXPECT_FALSE(calls.Contains("K1AB"));
  calls.Insert("K1AB");
  EXPECT_EQ(All(calls), (std::vector<std::string>{"K1AB"}));
  EXPECT_TRUE(calls.Contains("K1AB"));
}

}  // namespace
