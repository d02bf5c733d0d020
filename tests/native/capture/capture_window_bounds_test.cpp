// The capture window's limits exactly: ten characters on each side of the
// selection, the start-of-text rule below position 10, and the edges of the
// received text.

#include "capture/capture_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using capture::Delimiters;

std::string Word(const std::string& text, long start, long end) {
  const auto window = capture::WindowFor(start, end, static_cast<long>(text.size()));
  const std::string windowText = text.substr(static_cast<size_t>(window.begin),
                                             static_cast<size_t>(window.end - window.begin));
  return capture::WordAroundSelection(windowText, window.begin, start, end, Delimiters::kWord);
}

TEST(CaptureWindowBounds, BeginsTenBeforeTheSelectionClippedAtZero) {
  struct Case {
    long start, end, length, begin, windowEnd;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},      {0, 1, 100, 0, 11},   {9, 10, 100, 0, 20},  {10, 11, 100, 0, 21},
      {11, 12, 100, 1, 22}, {25, 30, 100, 15, 40},
      // The end: ten past the selection, clipped to the text.
      {50, 89, 100, 40, 99}, {50, 90, 100, 40, 100}, {50, 91, 100, 40, 100}, {95, 100, 100, 85, 100},
  };
  for (const Case& c : cases) {
    const auto window = capture::WindowFor(c.start, c.end, c.length);
    EXPECT_EQ(window.begin, c.begin) << c.start << ".." << c.end << " of " << c.length;
    EXPECT_EQ(window.end, c.windowEnd) << c.start << ".." << c.end << " of " << c.length;
  }
}

// Below position 10 the word begins where the selection does; from 10 on it
// is widened back to the delimiter before it.
TEST(CaptureWindowBounds, StartOfTextRuleEndsAtPositionTen) {
  const std::string text = "0123456 ABCDEFGH XY";  // ABCDEFGH is at 8..15
  struct Case {
    long start;
    std::string word;
  };
  const Case cases[] = {
      {8, "ABCDEFGH"}, {9, "BCDEFGH"}, {10, "ABCDEFGH"}, {11, "ABCDEFGH"}, {15, "ABCDEFGH"},
  };
  for (const Case& c : cases) EXPECT_EQ(Word(text, c.start, c.start + 1), c.word) << "start " << c.start;
}

// At the start of the text the end is searched from the character after the
// selection start, so a selection that begins on a blank keeps it.
TEST(CaptureWindowBounds, StartOfTextSearchesTheEndFromTheNextCharacter) {
  EXPECT_EQ(Word(" W1AW DE K6XYZ", 0, 5), " W1AW");
  EXPECT_EQ(Word("X(W1AW) DE", 1, 6), "(W1AW");
  EXPECT_EQ(Word("W1AW DE K6XYZ", 4, 5), " DE");
}

// A word that runs past the window's edge is cut at the edge: exactly ten
// characters beyond the selection's end.
TEST(CaptureWindowBounds, LongWordsStopAtTheWindowEdges) {
  const std::string text = "...........ABCDEFGHIJKLMNOPQRSTUVWXYZ abc";
  const long k = static_cast<long>(text.find('K'));  // position 21
  // Window 11..32: the word begins after the last dot and ends at the edge.
  EXPECT_EQ(Word(text, k, k + 1), "ABCDEFGHIJKLMNOPQRSTU");
  // Twenty-one letters of a word that starts more than ten before the selection.
  const std::string longer = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ";
  EXPECT_EQ(Word(longer, 20, 21), "KLMNOPQRSTUVWXYZABCDE");
}

}  // namespace
