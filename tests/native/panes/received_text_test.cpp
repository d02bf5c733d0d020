#include "panes/received_text.h"

#include <gtest/gtest.h>

namespace {

struct ShowCase {
  unsigned char character;
  bool slashZero;
  long shownLength;
  ShowStep::Kind kind;
  std::string text;
};

TEST(ReceivedText, ShowStepTable) {
  const ShowCase cases[] = {
      {'A', true, 0, ShowStep::kInsert, "A"},
      {'0', true, 5, ShowStep::kInsert, "\xD8"},
      {'0', false, 5, ShowStep::kInsert, "0"},
      {0xD8, false, 5, ShowStep::kInsert, "\xD8"},
      {0xE9, true, 5, ShowStep::kInsert, "\xE9"},
      {'\r', false, 5, ShowStep::kInsert, "\r\n"},
      {'\n', false, 5, ShowStep::kDrop, ""},
      {7, false, 5, ShowStep::kDrop, ""},
      {0, false, 5, ShowStep::kDrop, ""},
      {8, false, 2, ShowStep::kDeleteLast, ""},
      // One character left is kept: backspace needs more than one.
      {8, false, 1, ShowStep::kDrop, ""},
      {8, false, 0, ShowStep::kDrop, ""},
      {' ', false, 0, ShowStep::kInsert, " "},
  };
  for (const auto& c : cases) {
    const ShowStep step = ShowStepFor(c.character, c.slashZero, c.shownLength);
    EXPECT_EQ(step.kind, c.kind) << "character " << int(c.character);
    EXPECT_EQ(step.text, c.text) << "character " << int(c.character);
  }
}

// Control codes end at 31; everything from the blank on is shown, DEL and
// the upper half included.
TEST(ReceivedText, PrintableRangeStartsAtTheBlank) {
  const ShowCase cases[] = {
      {31, false, 5, ShowStep::kDrop, ""},      {32, false, 5, ShowStep::kInsert, " "},
      {12, false, 5, ShowStep::kDrop, ""},      {14, false, 5, ShowStep::kDrop, ""},
      {127, false, 5, ShowStep::kInsert, "\x7F"}, {128, false, 5, ShowStep::kInsert, "\x80"},
      {255, true, 5, ShowStep::kInsert, "\xFF"}, {'1', true, 5, ShowStep::kInsert, "1"},
      {'/', true, 5, ShowStep::kInsert, "/"},
  };
  for (const auto& c : cases) {
    const ShowStep step = ShowStepFor(c.character, c.slashZero, c.shownLength);
    EXPECT_EQ(step.kind, c.kind) << "character " << int(c.character);
    EXPECT_EQ(step.text, c.text) << "character " << int(c.character);
  }
}

}  // namespace
