// Calls compared as stations: case, the slashed zero and every portable form.
#include <gtest/gtest.h>

#include "logbook/call_match.h"

namespace {

TEST(CallMatch, StationKeys) {
  const struct {
    const char* call;
    const char* key;
  } cases[] = {
      {"K1ABC", "K1ABC"},
      {"k1abc", "K1ABC"},
      {"K1aBc", "K1ABC"},
      {" K1ABC \r\n", "K1ABC"},
      {"G\xD8XYZ", "G0XYZ"},       // slashed zero as the receive pane shows it
      {"g\xF8xyz", "G0XYZ"},       // its small form
      {"K1ABC/P", "K1ABC"},
      {"K1ABC/M", "K1ABC"},
      {"K1ABC/MM", "K1ABC"},
      {"K1ABC/AM", "K1ABC"},
      {"K1ABC/QRP", "K1ABC"},
      {"k1abc/qrp", "K1ABC"},
      {"W1AW/QRPP", "W1AW"},       // as long as the call: the suffix list decides
      {"K1ABC/A", "K1ABC"},
      {"K1ABC/R", "K1ABC"},
      {"K1ABC/4", "K1ABC"},
      {"W1AW/\xD8", "W1AW"},       // a slashed-zero call area
      {"EA8/K1ABC", "K1ABC"},
      {"ea8/k1abc", "K1ABC"},
      {"K1ABC/EA8", "K1ABC"},
      {"VE3/K1ABC/P", "K1ABC"},
      {"EA8/K1ABC/QRP", "K1ABC"},
      {"HB\xD8/DL1AB", "DL1AB"},
      {"3DA0/W1AW", "W1AW"},       // equal length: more letters after the last digit
      {"VK9X/W1AW", "W1AW"},
      {"W1AW/VK9X", "W1AW"},
      {"K1ABC//P", "K1ABC"},
      {"/K1ABC/", "K1ABC"},
      {"P", "P"},                  // nothing but a suffix: kept
      {"", ""},
      {"  ", ""},
      {"//", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::StationKey(c.call), c.key) << c.call;
}

TEST(CallMatch, SameStation) {
  EXPECT_TRUE(logbook::SameStation("K1ABC/P", "K1ABC"));
  EXPECT_TRUE(logbook::SameStation("EA8/k1abc", "K1ABC/QRP"));
  EXPECT_TRUE(logbook::SameStation("G\xD8XYZ", "G0XYZ"));
  EXPECT_FALSE(logbook::SameStation("K1ABC", "K1ABD"));
  EXPECT_FALSE(logbook::SameStation("K1ABC", "K1AB"));
  EXPECT_FALSE(logbook::SameStation("GOXYZ", "G0XYZ"));  // a letter O is no zero
  EXPECT_FALSE(logbook::SameStation("", ""));
}

}  // namespace
