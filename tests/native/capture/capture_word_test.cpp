/*
 * Checks how a selection in the received text becomes a word, and which field that word then goes
 * to. The widening tests go through the local Word, which cuts a window of up to ten characters on
 * either side of the selection and looks for delimiters inside that window only. The
 * classification and menu tests skip this step and hand finished words straight to
 * ClassifyDoubleClick and MenuCaptureText. The tests share no state, so their order does not
 * matter.
 */
#include "capture/capture_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using capture::Delimiters;

// The word around the selection [start, end) of `text`, through the capture window.
std::string Word(const std::string& text, long start, long end, Delimiters set = Delimiters::kWord) {
  // The selection keeps its positions in the whole text, so window.begin has to be passed on with
  // the cut text; without it the two would not line up once the window starts past 0.
  const auto window = capture::WindowFor(start, end, static_cast<long>(text.size()));
  const std::string windowText = text.substr(static_cast<size_t>(window.begin),
                                             static_cast<size_t>(window.end - window.begin));
  return capture::WordAroundSelection(windowText, window.begin, start, end, set);
}

// `what` must occur in `text`, and its first occurrence counts.
long Find(const std::string& text, const std::string& what) {
  return static_cast<long>(text.find(what));
}

// The first window would begin at 3 - 10 = -7 and is clipped to 0; the second would end at 52 + 10
// = 62 and is clipped to the length, 55.
TEST(CaptureWord, WindowIsClippedToTheText) {
  const auto a = capture::WindowFor(3, 5, 100);
  EXPECT_EQ(a.begin, 0);
  EXPECT_EQ(a.end, 15);
  const auto b = capture::WindowFor(50, 52, 55);
  EXPECT_EQ(b.begin, 40);
  EXPECT_EQ(b.end, 55);
}

TEST(CaptureWord, EveryDelimiterOfEachSet) {
  struct Case {
    char c;
    bool inWord;
    bool inQth;
  };
  // The sets differ in the comma alone. '\0' is listed because a search with strchr would find it
  // as the terminator of the delimiter string.
  const Case cases[] = {
      {' ', true, true},   {'\t', true, true},  {'\n', true, true}, {'\r', true, true},
      {'.', true, true},   {'!', true, true},   {'(', true, true},  {')', true, true},
      {',', true, false},  // the QTH keeps its comma
      {'?', false, false}, {'/', false, false}, {'-', false, false}, {';', false, false},
      {':', false, false}, {'[', false, false}, {']', false, false}, {'\v', false, false},
      {'\f', false, false}, {'\'', false, false}, {'\0', false, false}, {'A', false, false},
      {'0', false, false},
  };
  for (const Case& c : cases) {
    // Shown as a number, since several of the characters cannot be printed.
    EXPECT_EQ(capture::IsDelimiter(c.c, Delimiters::kWord), c.inWord) << static_cast<int>(c.c);
    EXPECT_EQ(capture::IsDelimiter(c.c, Delimiters::kQth), c.inQth) << static_cast<int>(c.c);
  }
}

// These selections start at position 10 or later, so the word is widened on both sides. For
// "W1AW/4" with offset 2 the selection is 25 to 27: going back stops at the parenthesis at 22,
// going forward at the one at 29, which leaves 23 to 28.
TEST(CaptureWord, WordIsWidenedToItsDelimiters) {
  const std::string text = "RST 599 599 NAME JOHN (W1AW/4) QTH DALLAS, TX! GRID EM12. OK";
  struct Case {
    std::string selected;  // the selection starts at this text and is this long
    long offset;           // selection start within it
    long length;
    std::string word;
  };
  const Case cases[] = {
      {"JOHN", 0, 4, "JOHN"},
      {"JOHN", 1, 1, "JOHN"},     // a part of the word
      {"W1AW/4", 0, 6, "W1AW/4"}, // slash joins; parentheses delimit
      {"W1AW/4", 2, 2, "W1AW/4"},
      {"DALLAS", 0, 6, "DALLAS"}, // comma delimits the plain word
      {"TX!", 0, 2, "TX"},
      {"EM12.", 0, 4, "EM12"},
  };
  for (const auto& c : cases) {
    const long start = Find(text, c.selected) + c.offset;
    EXPECT_EQ(Word(text, start, start + c.length), c.word) << c.selected;
  }
}

TEST(CaptureWord, QthKeepsTheCommaAndPhrasesStayWhole) {
  // DALLAS starts at exactly 10, the first position where the word is widened backwards. The kQth
  // search passes the comma at 16 and stops at the blank at 17.
  const std::string text = "MY QTH IS DALLAS, TX AND NEW YORK NY";
  const long dallas = Find(text, "DALLAS");
  EXPECT_EQ(Word(text, dallas, dallas + 6, Delimiters::kQth), "DALLAS,");
  EXPECT_EQ(Word(text, dallas, dallas + 6, Delimiters::kWord), "DALLAS");
  const long newYork = Find(text, "NEW YORK");
  // The end is searched from the end of the selection, so the blank inside the phrase does not cut
  // it.
  EXPECT_EQ(Word(text, newYork, newYork + 8), "NEW YORK");
}

// Below position 10 the start is not widened, so 2 to 3 gives "AW" and not "W1AW". The end is
// searched from the character after the selection's start, which is why 0 to 7 stops at the blank
// at 4.
TEST(CaptureWord, AtTheStartOfTheTextTheWordBeginsAtTheSelection) {
  const std::string text = "W1AW DE K6XYZ";
  EXPECT_EQ(Word(text, 0, 4), "W1AW");
  EXPECT_EQ(Word(text, 2, 3), "AW");
  // A phrase selected near the start gives its first word only.
  EXPECT_EQ(Word(text, 0, 7), "W1AW");
}

TEST(CaptureWord, WithoutADelimiterTheWordRunsToTheWindowEdge) {
  const std::string text = "ABCDEFGHIJKLM W1AW";  // the last word has nothing after it yet
  const long w1aw = Find(text, "W1AW");
  EXPECT_EQ(Word(text, w1aw, w1aw + 4), "W1AW");
  const std::string longWord = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const long a = Find(longWord, "A");
  // The selection is 11 to 12 and the window 1 to 22, so the word takes positions 11 to 21, eleven
  // letters.
  EXPECT_EQ(Word(longWord, a, a + 1), "ABCDEFGHIJK");  // ten beyond the selection
  EXPECT_EQ(Word("", 0, 0), "");
}

// Only the end is trimmed; a leading blank stays.
TEST(CaptureWord, TrailingWhiteSpaceIsRemoved) {
  EXPECT_EQ(capture::WithoutTrailingWhiteSpace("W1AW \r\n\t"), "W1AW");
  EXPECT_EQ(capture::WithoutTrailingWhiteSpace(" W1AW"), " W1AW");
  EXPECT_EQ(capture::WithoutTrailingWhiteSpace(""), "");
}

// Each word fills one field or, if it fits none, opens the menu. A longer number such as "59912"
// is cut to its first three digits for RSTR, and an IOTA reference loses its hyphen. The slashed
// zero, \xD8, counts as a digit in a call. Its literal is split because the A after it would
// otherwise be read as part of the hex escape.
TEST(CaptureWord, DoubleClickClassification) {
  struct Case {
    std::string word;
    const char* rstr;
    const char* iota;
    const char* grid;
    const char* call;
    bool menu;
  };
  const Case cases[] = {
      {"W1AW", nullptr, nullptr, nullptr, "W1AW", false},
      {"599", "599", nullptr, nullptr, nullptr, false},
      {"59912", "599", nullptr, nullptr, nullptr, false},
      {"5NN", nullptr, nullptr, nullptr, "5NN", false},
      {"73", nullptr, nullptr, nullptr, "73", false},
      {"CM87", nullptr, nullptr, "CM87", nullptr, false},
      {"CM87UX", nullptr, nullptr, "CM87UX", nullptr, false},
      {"EU-005", nullptr, "EU005", nullptr, nullptr, false},
      {"NA123", nullptr, "NA123", nullptr, nullptr, false},
      {"W\xD8" "AW", nullptr, nullptr, nullptr, "W\xD8" "AW", false},
      {"JOHN", nullptr, nullptr, nullptr, nullptr, true},
  };
  for (const auto& c : cases) {
    const auto r = capture::ClassifyDoubleClick(c.word);
    // A null `want` means the field must stay unset, so a word that fills a second field by
    // mistake fails too.
    const auto expect = [&](const std::optional<std::string>& got, const char* want, const char* what) {
      if (want) {
        EXPECT_EQ(got, std::optional<std::string>(want)) << c.word << " " << what;
      } else {
        EXPECT_FALSE(got) << c.word << " " << what << " got " << got.value_or("");
      }
    };
    expect(r.rstr, c.rstr, "RSTR");
    expect(r.iota, c.iota, "IOTA");
    expect(r.grid, c.grid, "Grid");
    expect(r.call, c.call, "Call");
    EXPECT_EQ(r.openMenu, c.menu) << c.word;
  }
}

// In a contest a number that is no report is the exchange; everything else goes where it always went.
TEST(CaptureWord, DoubleClickInAContest) {
  struct Case {
    std::string word;
    const char* exchange;
    const char* rstr;
    const char* call;
    bool menu;
  };
  // Up to ten digits make an exchange, yet "59912" still goes to RSTR because it begins with a
  // report. With eleven digits the contest rule no longer applies, and the first three go to RSTR.
  const Case cases[] = {
      {"045", "045", nullptr, nullptr, false},
      {"\xD8" "45", "\xD8" "45", nullptr, nullptr, false},
      {"1", "1", nullptr, nullptr, false},
      {"123", "123", nullptr, nullptr, false},
      {"1234567890", "1234567890", nullptr, nullptr, false},
      {"12345678901", nullptr, "123", nullptr, false},  // longer than the field: read as before
      {"599", nullptr, "599", nullptr, false},
      {"579", nullptr, "579", nullptr, false},
      {"59912", nullptr, "599", nullptr, false},
      {"5NN", nullptr, nullptr, "5NN", false},
      {"W1AW", nullptr, nullptr, "W1AW", false},
      {"MA", nullptr, nullptr, nullptr, true},
  };
  for (const auto& c : cases) {
    // The second argument switches the contest rule on; the calls without it below run with the
    // rule off.
    const auto r = capture::ClassifyDoubleClick(c.word, true);
    EXPECT_EQ(r.exchange, c.exchange ? std::optional<std::string>(c.exchange) : std::nullopt) << c.word;
    EXPECT_EQ(r.rstr, c.rstr ? std::optional<std::string>(c.rstr) : std::nullopt) << c.word;
    EXPECT_EQ(r.call, c.call ? std::optional<std::string>(c.call) : std::nullopt) << c.word;
    EXPECT_EQ(r.openMenu, c.menu) << c.word;
  }
  // Outside a contest the same number is what it always was.
  EXPECT_EQ(capture::ClassifyDoubleClick("045").exchange, std::nullopt);
  EXPECT_EQ(capture::ClassifyDoubleClick("045").call, std::optional<std::string>("045"));
}

// An unset result and an empty string are different answers: an unknown state sets nothing, while
// a bad IOTA reference gives "" and so empties its field. QTH is put in upper case and loses its
// trailing comma, but the grid keeps its case. IOTA keeps its hyphen here, unlike on a
// double-click.
TEST(CaptureWord, MenuCommandTexts) {
  using capture::Field;
  struct Case {
    Field field;
    std::string word;
    // The length of the selection itself, passed separately because the word may have been
    // widened: one selected character can still yield "DALLAS".
    long selection;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {Field::kName, "JOHN", 4, "JOHN"},
      {Field::kNotes, "QRP", 3, "QRP"},
      {Field::kQth, "dallas,", 7, "DALLAS"},
      {Field::kQth, "DALLAS", 6, "DALLAS"},
      {Field::kQth, "DALLAS", 1, std::nullopt},  // a one-character selection sets nothing
      {Field::kState, "NEW YORK", 8, "NY"},
      {Field::kState, "texas", 5, "TX"},
      {Field::kState, "ZULU", 4, std::nullopt},
      {Field::kCall, "W1AW/4", 6, "W1AW/4"},
      {Field::kGrid, "cm87", 4, "cm87"},
      {Field::kIota, "EU-005", 6, "EU-005"},
      {Field::kIota, "HELLO", 5, ""},  // not a reference: IOTA is emptied
      {Field::kRstr, "599", 3, "599"},
      {Field::kRsts, "579", 3, "579"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(capture::MenuCaptureText(c.field, c.word, c.selection), c.text) << c.word;
  }
}

}  // namespace
