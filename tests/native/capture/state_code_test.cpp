#include "capture/recognisers.h"
#include "capture/state_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct StateCase {
  std::string_view text;
  std::optional<std::string_view> code;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FindStateCodeTest : public testing::TestWithParam<StateCase> {};

TEST_P(FindStateCodeTest, GivesTheCodeOfTheFirstMatchingState) {
  EXPECT_EQ(FindStateCode(GetParam().text), GetParam().code);
}

constexpr std::optional<std::string_view> kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Names, FindStateCodeTest,
    testing::Values(
        StateCase{"NEW YORK", "NY"}, StateCase{"NEW YORK CITY", "NY"},
        StateCase{"NY", "NY"}, StateCase{"NYC", kNone},
        StateCase{"CALIF", "CA"}, StateCase{"CALIFORNIA", "CA"},
        StateCase{"CANADA", "CA"}, StateCase{"CA", "CA"},
        StateCase{"COLUMBIA", "CO"}, StateCase{"COLO", "CO"}, StateCase{"CO", "CO"},
        StateCase{"CONN", "CT"}, StateCase{"CONNECTICUT", "CT"}, StateCase{"CT", "CT"},
        StateCase{"MISSOURI", "MO"}, StateCase{"MISSISSIPPI", "MS"},
        StateCase{"MISS", "MS"}, StateCase{"MO", "MO"}, StateCase{"MS", "MS"},
        StateCase{"VERMONT", "VT"}, StateCase{"WASHINGTON", "WA"},
        StateCase{"RHODE ISLAND", "RI"}, StateCase{"WEST VIRGINIA", "WV"},
        StateCase{"VIRGINIA", "VA"}, StateCase{"NEVADA", "NV"},
        StateCase{"NEW HAMPSHIRE", "NH"}, StateCase{"NEW MEXICO", "NM"},
        StateCase{"NORTH DAKOTA", "ND"}, StateCase{"SOUTH CAROLINA", "SC"},
        StateCase{"ARK", "AR"}, StateCase{"ARIZ", "AZ"}, StateCase{"TEXAS", "TX"},
        StateCase{"TENN", "TN"}, StateCase{"TEX", "TX"}));

INSTANTIATE_TEST_SUITE_P(
    EdgesAndBounds, FindStateCodeTest,
    testing::Values(
        StateCase{"DC", kNone}, StateCase{"", kNone}, StateCase{"C", kNone},
        StateCase{"N", kNone}, StateCase{"ZULU", kNone},
        // A name longer than the text cannot match.
        StateCase{"NEW YOR", kNone}, StateCase{"CON", "CO"}, StateCase{"AR", "AR"},
        StateCase{"ALASK", kNone}, StateCase{"VE", kNone}, StateCase{"WAS", kNone},
        // Names and codes are upper case; the lookup folds nothing.
        StateCase{"texas", kNone}, StateCase{"ny", kNone}, StateCase{"Ny", kNone},
        // Trailing white space is the caller's to remove.
        StateCase{"NY ", kNone},
        // A code must be the whole text.
        StateCase{"TXA", kNone}, StateCase{"OHX", kNone}));

TEST(StateTableTest, HoldsTheFiftyStatesInLookupOrder) {
  constexpr std::string_view kCodesInOrder[kStateCount] = {
      "AK", "AL", "AR", "AZ", "CA", "CT", "CO", "DE", "FL", "GA", "HI", "IA", "ID",
      "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT",
      "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI",
      "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
  const auto& table = StateTable();
  for (std::size_t i = 0; i < kStateCount; ++i) {
    EXPECT_EQ(table[i].code, kCodesInOrder[i]) << "entry " << i + 1;
    EXPECT_FALSE(table[i].names.front().empty()) << table[i].code;
  }
}

// Every code and every name, alone or followed by more text, leads back to
// its own entry: no earlier entry shadows a later one.
TEST(StateTableTest, EveryCodeAndNameFindsItsOwnState) {
  for (const StateEntry& state : StateTable()) {
    EXPECT_EQ(FindStateCode(state.code), state.code);
    for (std::string_view name : state.names) {
      if (name.empty()) continue;
      EXPECT_EQ(FindStateCode(name), state.code) << name;
      EXPECT_EQ(FindStateCode(std::string(name) + " USA"), state.code) << name;
    }
  }
}

// A name must be matched within the text's own bounds, not the buffer's.
TEST(StateTableTest, MatchesOnlyInsideTheGivenText) {
  const std::string_view buffer = "TEXAS";
  EXPECT_EQ(FindStateCode(buffer.substr(0, 2)), std::nullopt);  // "TE"
  EXPECT_EQ(FindStateCode(buffer.substr(0, 3)), "TX");           // "TEX"
}

}  // namespace
