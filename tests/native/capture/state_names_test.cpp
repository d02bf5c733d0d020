// The state recogniser against the fifty US states as the Postal Service
// names and abbreviates them, and its table of accepted short forms entry by
// entry, both typed in here rather than taken from the program's table.

#include "capture/recognisers.h"
#include "capture/state_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

struct PostalState {
  std::string_view name;
  std::string_view code;
};

constexpr PostalState kPostalStates[] = {
    {"ALABAMA", "AL"},        {"ALASKA", "AK"},         {"ARIZONA", "AZ"},
    {"ARKANSAS", "AR"},       {"CALIFORNIA", "CA"},     {"COLORADO", "CO"},
    {"CONNECTICUT", "CT"},    {"DELAWARE", "DE"},       {"FLORIDA", "FL"},
    {"GEORGIA", "GA"},        {"HAWAII", "HI"},         {"IDAHO", "ID"},
    {"ILLINOIS", "IL"},       {"INDIANA", "IN"},        {"IOWA", "IA"},
    {"KANSAS", "KS"},         {"KENTUCKY", "KY"},       {"LOUISIANA", "LA"},
    {"MAINE", "ME"},          {"MARYLAND", "MD"},       {"MASSACHUSETTS", "MA"},
    {"MICHIGAN", "MI"},       {"MINNESOTA", "MN"},      {"MISSISSIPPI", "MS"},
    {"MISSOURI", "MO"},       {"MONTANA", "MT"},        {"NEBRASKA", "NE"},
    {"NEVADA", "NV"},         {"NEW HAMPSHIRE", "NH"},  {"NEW JERSEY", "NJ"},
    {"NEW MEXICO", "NM"},     {"NEW YORK", "NY"},       {"NORTH CAROLINA", "NC"},
    {"NORTH DAKOTA", "ND"},   {"OHIO", "OH"},           {"OKLAHOMA", "OK"},
    {"OREGON", "OR"},         {"PENNSYLVANIA", "PA"},   {"RHODE ISLAND", "RI"},
    {"SOUTH CAROLINA", "SC"}, {"SOUTH DAKOTA", "SD"},   {"TENNESSEE", "TN"},
    {"TEXAS", "TX"},          {"UTAH", "UT"},           {"VERMONT", "VT"},
    {"VIRGINIA", "VA"},       {"WASHINGTON", "WA"},     {"WEST VIRGINIA", "WV"},
    {"WISCONSIN", "WI"},      {"WYOMING", "WY"},
};

TEST(PostalStates, EveryStateNameGivesItsPostalCode) {
  for (const PostalState& state : kPostalStates) {
    EXPECT_EQ(FindStateCode(state.name), state.code) << state.name;
  }
}

TEST(PostalStates, EveryPostalCodeGivesItself) {
  for (const PostalState& state : kPostalStates) {
    EXPECT_EQ(FindStateCode(state.code), state.code) << state.code;
  }
}

// The table in lookup order with every name it accepts.
struct Entry {
  std::string_view code;
  std::array<std::string_view, 3> names;
};

constexpr Entry kEntries[] = {
    {"AK", {"ALASKA"}},        {"AL", {"ALABAMA"}},           {"AR", {"ARKANSAS", "ARK"}},
    {"AZ", {"ARIZONA", "ARIZ"}}, {"CA", {"CALIFORNIA", "CALIF", "CA"}},
    {"CT", {"CONNECTICUT", "CONN"}}, {"CO", {"COLORADO", "COLO", "CO"}},
    {"DE", {"DELAWARE", "DEL"}}, {"FL", {"FLORIDA", "FLOR"}}, {"GA", {"GEORGIA"}},
    {"HI", {"HAWAII"}},        {"IA", {"IOWA"}},              {"ID", {"IDAHO"}},
    {"IL", {"ILLINOIS", "ILL"}}, {"IN", {"INDIANA", "IND"}},   {"KS", {"KANSAS", "KAN"}},
    {"KY", {"KENTUCKY"}},      {"LA", {"LOUISIANA"}},         {"MA", {"MASSACHUSETTS", "MASS"}},
    {"MD", {"MARYLAND"}},      {"ME", {"MAINE"}},             {"MI", {"MICHIGAN", "MICH"}},
    {"MN", {"MINNESOTA", "MINN"}}, {"MO", {"MISSOURI"}},      {"MS", {"MISSISSIPPI", "MISS"}},
    {"MT", {"MONTANA", "MONT"}}, {"NC", {"NORTH CAROLINA"}},  {"ND", {"NORTH DAKOTA"}},
    {"NE", {"NEBRASKA", "NEB"}}, {"NH", {"NEW HAMPSHIRE"}},   {"NJ", {"NEW JERSEY"}},
    {"NM", {"NEW MEXICO"}},    {"NV", {"NEVADA", "NEV"}},     {"NY", {"NEW YORK"}},
    {"OH", {"OHIO"}},          {"OK", {"OKLAHOMA"}},          {"OR", {"OREGON"}},
    {"PA", {"PENNSYLVANIA", "PENN"}}, {"RI", {"RHODE"}},      {"SC", {"SOUTH CAROLINA"}},
    {"SD", {"SOUTH DAKOTA"}},  {"TN", {"TENNESSEE", "TENN"}}, {"TX", {"TEXAS", "TEX"}},
    {"UT", {"UTAH"}},          {"VA", {"VIRGINIA", "VIR"}},   {"VT", {"VER"}},
    {"WA", {"WASH"}},          {"WI", {"WISCONSIN", "WISC"}}, {"WV", {"WEST VIRGINIA"}},
    {"WY", {"WYOMING", "WYOM"}},
};

TEST(StateTableEntries, HoldExactlyTheAcceptedNames) {
  static_assert(std::size(kEntries) == 50);
  ASSERT_EQ(StateTable().size(), std::size(kEntries));
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const StateEntry& entry = StateTable()[i];
    EXPECT_EQ(entry.code, kEntries[i].code) << "entry " << i + 1;
    for (std::size_t n = 0; n < kEntries[i].names.size(); ++n) {
      EXPECT_EQ(entry.names[n], kEntries[i].names[n]) << kEntries[i].code << " name " << n + 1;
    }
  }
}

// Each short form on its own and one letter short of it.
TEST(StateTableEntries, ShortFormsAndOneLetterLess) {
  struct Case {
    std::string_view text;
    std::string_view code;  // empty: none
  };
  const Case cases[] = {
      {"ARK", "AR"},   {"AR", "AR"},    {"ARIZ", "AZ"},  {"ARI", ""},     {"CALIF", "CA"},
      {"CONN", "CT"},  {"COLO", "CO"},  {"DEL", "DE"},   {"DE", "DE"},    {"FLOR", "FL"},
      {"FLO", ""},     {"ILL", "IL"},   {"IL", "IL"},    {"IND", "IN"},   {"KAN", "KS"},
      {"KA", ""},      {"MASS", "MA"},  {"MAS", ""},     {"MICH", "MI"},  {"MIC", ""},
      {"MINN", "MN"},  {"MIN", ""},     {"MISS", "MS"},  {"MIS", ""},     {"MONT", "MT"},
      {"MON", ""},     {"NEB", "NE"},   {"NEV", "NV"},   {"NE", "NE"},    {"PENN", "PA"},
      {"PEN", ""},     {"RHODE", "RI"}, {"RHOD", ""},    {"TENN", "TN"},  {"TEN", ""},
      {"TEX", "TX"},   {"VIR", "VA"},   {"VI", ""},      {"VER", "VT"},   {"WASH", "WA"},
      {"WISC", "WI"},  {"WIS", ""},     {"WYOM", "WY"},  {"WYO", ""},
  };
  for (const Case& c : cases) {
    const auto code = FindStateCode(c.text);
    if (c.code.empty()) {
      EXPECT_FALSE(code.has_value()) << c.text << " gave " << code.value_or("");
    } else {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
}

}  // namespace
