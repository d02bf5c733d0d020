#include "capture/field_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using qso_field::FieldKind;

std::string Shown(const std::string& text) {
  std::string shown;
  for (unsigned char ch : text) {
    if (ch >= 0x80) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[ch >> 4];
      shown += kHex[ch & 0xF];
    } else {
      shown += static_cast<char>(ch);
    }
  }
  return shown;
}

const char* NameOf(FieldKind kind) {
  static constexpr const char* kNames[] = {"Call", "Name", "Rsts", "Rstr", "Freq",
                                           "Qth",  "State", "Grid", "Iota", "Notes", "Exch"};
  return kNames[static_cast<int>(kind)];
}

// ---------------------------------------------------------------- limits

struct LimitCase {
  FieldKind kind;
  int controlLimit;
  std::size_t keptLength;
};

class FieldLimitsTest : public testing::TestWithParam<LimitCase> {};
TEST_P(FieldLimitsTest, ControlLimitAndKeptLength) {
  const auto limits = qso_field::LimitsOf(GetParam().kind);
  EXPECT_EQ(limits.controlLimit, GetParam().controlLimit) << NameOf(GetParam().kind);
  EXPECT_EQ(limits.keptLength, GetParam().keptLength) << NameOf(GetParam().kind);
}
INSTANTIATE_TEST_SUITE_P(
    AllFields, FieldLimitsTest,
    testing::Values(LimitCase{FieldKind::kCall, 50, 15}, LimitCase{FieldKind::kName, 50, 15},
                    LimitCase{FieldKind::kRsts, 50, 3}, LimitCase{FieldKind::kRstr, 50, 3},
                    LimitCase{FieldKind::kFreq, 50, 11}, LimitCase{FieldKind::kQth, 25, 25},
                    LimitCase{FieldKind::kState, 50, 2}, LimitCase{FieldKind::kGrid, 6, 6},
                    LimitCase{FieldKind::kIota, 6, 6}, LimitCase{FieldKind::kNotes, 50, 50},
                    LimitCase{FieldKind::kExch, 10, 10}));

// ---------------------------------------------------------------- reshaping

struct ReshapeCase {
  FieldKind kind;
  bool focused;
  std::string candidate;
  std::optional<std::string> expected;  // nothing: rejected
};

void PrintTo(const ReshapeCase& c, std::ostream* os) {
  *os << NameOf(c.kind) << (c.focused ? " focused " : " unfocused ") << '"' << Shown(c.candidate) << '"';
}

class ReshapeTest : public testing::TestWithParam<ReshapeCase> {};
TEST_P(ReshapeTest, GivesTheFieldsFixedForm) {
  EXPECT_EQ(qso_field::Reshape(GetParam().kind, GetParam().candidate, GetParam().focused), GetParam().expected);
}

const std::optional<std::string> kRejected;

INSTANTIATE_TEST_SUITE_P(
    UpperCaseFields, ReshapeTest,
    testing::Values(ReshapeCase{FieldKind::kCall, true, "w1aw", "W1AW"},
                    ReshapeCase{FieldKind::kCall, false, "w1aw/4", "W1AW/4"},
                    ReshapeCase{FieldKind::kCall, true, "w1\xD8w", "W1\xD8W"},  // the slashed zero stays
                    ReshapeCase{FieldKind::kCall, true, "", ""},
                    ReshapeCase{FieldKind::kExch, true, "ma", "MA"},
                    ReshapeCase{FieldKind::kExch, false, "\xD8" "45", "\xD8" "45"},  // the slashed zero stays
                    ReshapeCase{FieldKind::kRsts, true, "5nn", "5NN"},
                    ReshapeCase{FieldKind::kRstr, true, "579", "579"},
                    ReshapeCase{FieldKind::kFreq, true, "14085", "14085"},
                    ReshapeCase{FieldKind::kQth, true, "san diego", "SAN DIEGO"},
                    ReshapeCase{FieldKind::kNotes, true, "qsl via buro!", "QSL VIA BURO!"},
                    // Only a to z fold: accented letters and the small slashed o keep their case.
                    ReshapeCase{FieldKind::kQth, true, "k\xF6ln", "K\xF6LN"},
                    ReshapeCase{FieldKind::kCall, true, "\xF8", "\xF8"}));

INSTANTIATE_TEST_SUITE_P(
    NameField, ReshapeTest,
    testing::Values(ReshapeCase{FieldKind::kName, true, "mARY", "Mary"},
                    ReshapeCase{FieldKind::kName, true, "JOHN", "John"},
                    ReshapeCase{FieldKind::kName, false, "john", "John"},
                    ReshapeCase{FieldKind::kName, true, "", ""},
                    ReshapeCase{FieldKind::kName, true, "j", "J"},
                    ReshapeCase{FieldKind::kName, true, "MARY ANN", "Mary ann"},
                    ReshapeCase{FieldKind::kName, true, "\xD8LE", "\xD8le"}));

INSTANTIATE_TEST_SUITE_P(
    StateField, ReshapeTest,
    testing::Values(ReshapeCase{FieldKind::kState, true, "", ""},
                    ReshapeCase{FieldKind::kState, true, "new york", "NY"},
                    ReshapeCase{FieldKind::kState, true, "NEW YORK  ", "NY"},
                    ReshapeCase{FieldKind::kState, true, "T", "T"},
                    ReshapeCase{FieldKind::kState, true, "t", "T"},
                    ReshapeCase{FieldKind::kState, true, "TX", "TX"},
                    ReshapeCase{FieldKind::kState, true, "TXA", kRejected},
                    ReshapeCase{FieldKind::kState, true, "CANADA", "CA"},
                    ReshapeCase{FieldKind::kState, true, "CONN", "CT"},
                    ReshapeCase{FieldKind::kState, true, "MISSOURI", "MO"},
                    ReshapeCase{FieldKind::kState, false, "texas", "TX"},
                    ReshapeCase{FieldKind::kState, true, "NEW", kRejected},
                    ReshapeCase{FieldKind::kState, true, "DC", kRejected},
                    ReshapeCase{FieldKind::kState, true, "x ", "X"},
                    ReshapeCase{FieldKind::kState, true, " ", ""}));

INSTANTIATE_TEST_SUITE_P(
    GridField, ReshapeTest,
    testing::Values(ReshapeCase{FieldKind::kGrid, true, "c", "C"},
                    ReshapeCase{FieldKind::kGrid, true, "cm", "CM"},
                    ReshapeCase{FieldKind::kGrid, true, "cm8", "CM8"},
                    ReshapeCase{FieldKind::kGrid, true, "cm87", "CM87"},
                    ReshapeCase{FieldKind::kGrid, true, "CM87U", "CM87U"},
                    ReshapeCase{FieldKind::kGrid, true, "cm87ux", "CM87UX"},
                    ReshapeCase{FieldKind::kGrid, true, "1", kRejected},
                    ReshapeCase{FieldKind::kGrid, true, "C1", kRejected},
                    ReshapeCase{FieldKind::kGrid, true, "", kRejected},
                    ReshapeCase{FieldKind::kGrid, true, "CM87UXA", kRejected},
                    ReshapeCase{FieldKind::kGrid, false, "CM8", kRejected},
                    ReshapeCase{FieldKind::kGrid, false, "CM87U", kRejected},
                    ReshapeCase{FieldKind::kGrid, false, "cm87", "CM87"},
                    ReshapeCase{FieldKind::kGrid, false, "CM87UX", "CM87UX"},
                    ReshapeCase{FieldKind::kGrid, false, "CM\xD8\xD8", "CM\xD8\xD8"}));

INSTANTIATE_TEST_SUITE_P(
    IotaField, ReshapeTest,
    testing::Values(ReshapeCase{FieldKind::kIota, true, "e", "E"},
                    ReshapeCase{FieldKind::kIota, true, "eu", "EU"},
                    ReshapeCase{FieldKind::kIota, true, "eu-", kRejected},
                    ReshapeCase{FieldKind::kIota, true, "eu0", "EU0"},
                    ReshapeCase{FieldKind::kIota, true, "EU005", "EU005"},
                    ReshapeCase{FieldKind::kIota, true, "eu-005", "EU005"},
                    ReshapeCase{FieldKind::kIota, true, "EU-05", kRejected},
                    ReshapeCase{FieldKind::kIota, false, "EU00", kRejected},
                    ReshapeCase{FieldKind::kIota, false, "na123", "NA123"},
                    ReshapeCase{FieldKind::kIota, false, "EU-005", "EU005"},
                    ReshapeCase{FieldKind::kIota, false, "EU\xD8\xD8" "5", "EU\xD8\xD8" "5"},
                    ReshapeCase{FieldKind::kIota, true, "", kRejected}));

// ---------------------------------------------------------------- candidate text

struct CandidateCase {
  const char* what;
  bool focused;
  std::size_t previousLength;
  std::string current;
  std::size_t selectionEnd;
  std::string expected;
};

void PrintTo(const CandidateCase& c, std::ostream* os) {
  *os << c.what;
}

class CandidateTextTest : public testing::TestWithParam<CandidateCase> {};
TEST_P(CandidateTextTest, TakesTheWholeTextOrTheInsertedRun) {
  const CandidateCase& c = GetParam();
  EXPECT_EQ(qso_field::CandidateText(c.focused, c.previousLength, c.current, c.selectionEnd), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateTextTest,
    testing::Values(
        CandidateCase{"focused: the whole text", true, 3, "W1AAW", 3, "W1AAW"},
        CandidateCase{"focused, shorter: the whole text", true, 4, "W1A", 3, "W1A"},
        CandidateCase{"unfocused, appended at the end", false, 3, "579599", 6, "599"},
        CandidateCase{"unfocused, inserted at the start", false, 4, "CM87FN20", 4, "CM87"},
        CandidateCase{"unfocused, inserted in the middle", false, 4, "FNCM820", 5, "CM8"},
        CandidateCase{"unfocused, into an empty field", false, 0, "EU005", 5, "EU005"},
        CandidateCase{"unfocused, selection end past the text", false, 3, "579599", 40, "599"},
        CandidateCase{"unfocused, run would begin before the text", false, 2, "ABCDE", 2, "AB"},
        CandidateCase{"unfocused, same length (selection replaced)", false, 3, "599", 3, "599"},
        CandidateCase{"unfocused, shorter (text removed)", false, 6, "W1AW", 2, "W1AW"},
        CandidateCase{"unfocused, emptied", false, 4, "", 0, ""}));

// ---------------------------------------------------------------- one whole change

struct NormaliseCase {
  const char* what;
  FieldKind kind;
  bool focused;
  std::size_t previousLength;
  std::string current;
  std::size_t selectionEnd;
  std::optional<std::string> expected;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) {
  *os << c.what;
}

class NormalisedTextTest : public testing::TestWithParam<NormaliseCase> {};
TEST_P(NormalisedTextTest, ReshapesAndKeepsTheFieldsLength) {
  const NormaliseCase& c = GetParam();
  EXPECT_EQ(qso_field::NormalisedText(c.kind, c.focused, c.previousLength, c.current, c.selectionEnd), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisedTextTest,
    testing::Values(
        NormaliseCase{"typing w1aw", FieldKind::kCall, true, 3, "W1Aw", 4, "W1AW"},
        NormaliseCase{"a sixteenth character", FieldKind::kCall, true, 15, "ABCDEFGHIJKLMNOp", 16, "ABCDEFGHIJKLMNO"},
        NormaliseCase{"a long name", FieldKind::kName, true, 0, "MAXIMILIANUSCHRISTOPH", 21, "Maximilianuschr"},
        NormaliseCase{"four-character report sent", FieldKind::kRsts, true, 3, "5799", 4, "579"},
        NormaliseCase{"four-character report received", FieldKind::kRstr, false, 0, "5nn9", 4, "5NN"},
        NormaliseCase{"a long frequency", FieldKind::kFreq, true, 0, "14085.123456", 12, "14085.12345"},
        NormaliseCase{"QTH at its length", FieldKind::kQth, true, 0, std::string(25, 'q'), 25, std::string(25, 'Q')},
        NormaliseCase{"exchange cut at ten", FieldKind::kExch, true, 0, "12345678901", 11, "1234567890"},
        NormaliseCase{"long notes", FieldKind::kNotes, true, 0, std::string(52, 'n'), 52, std::string(50, 'N')},
        NormaliseCase{"state pasted", FieldKind::kState, true, 0, "new york", 8, "NY"},
        NormaliseCase{"third state letter", FieldKind::kState, true, 2, "TXa", 3, std::nullopt},
        NormaliseCase{"default report over 579", FieldKind::kRstr, false, 3, "579599", 6, "599"},
        NormaliseCase{"default report over a selected 579", FieldKind::kRstr, false, 3, "599", 3, "599"},
        NormaliseCase{"grid dropped whole", FieldKind::kGrid, false, 4, "FN20CM87", 8, "CM87"},
        NormaliseCase{"part of a grid dropped", FieldKind::kGrid, false, 4, "FN20CM8", 7, std::nullopt},
        NormaliseCase{"IOTA pasted with its hyphen", FieldKind::kIota, true, 0, "eu-005", 6, "EU005"},
        NormaliseCase{"IOTA hyphen typed", FieldKind::kIota, true, 2, "EU-", 3, std::nullopt},
        NormaliseCase{"unfocused call loses its end", FieldKind::kCall, false, 6, "W1AW", 4, "W1AW"}));

}  // namespace
