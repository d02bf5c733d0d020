#include "capture/recognisers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct ShapeCase {
  std::string text;
  bool expected;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << '"';
  for (unsigned char ch : c.text) {
    if (ch >= 0x80) *os << "\\x" << std::hex << int{ch} << std::dec;
    else *os << ch;
  }
  *os << '"';
}

// "E", "U", slashed zero, slashed zero, "5".
const std::string kSlashedIota = "EU\xD8\xD8" "5";

class IsQsoDigitTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(IsQsoDigitTest, CountsTheTenDigitsAndTheSlashedZero) {
  ASSERT_EQ(GetParam().text.size(), 1u);
  EXPECT_EQ(IsQsoDigit(GetParam().text[0]), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Characters, IsQsoDigitTest,
    testing::Values(ShapeCase{"0", true}, ShapeCase{"5", true}, ShapeCase{"9", true},
                    ShapeCase{"\xD8", true}, ShapeCase{"/", false}, ShapeCase{":", false},
                    ShapeCase{"O", false}, ShapeCase{"A", false}, ShapeCase{" ", false},
                    ShapeCase{"-", false}, ShapeCase{std::string(1, '\0'), false},
                    ShapeCase{"\xF8", false},  // small slashed o
                    ShapeCase{"\xD7", false}, ShapeCase{"\xD9", false},
                    ShapeCase{"\xB2", false},  // superscript two
                    ShapeCase{"\xB9", false}, ShapeCase{"\xFF", false},
                    ShapeCase{"\x80", false}));

class HoldsQsoDigitTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(HoldsQsoDigitTest, FindsADigitAnywhere) {
  EXPECT_EQ(HoldsQsoDigit(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, HoldsQsoDigitTest,
    testing::Values(ShapeCase{"", false}, ShapeCase{"JOHN", false},
                    ShapeCase{"W1AW", true}, ShapeCase{"K\xD8XYZ", true},
                    ShapeCase{"QTH", false}, ShapeCase{"ABCDEFG7", true},
                    ShapeCase{"\xF8\xB2\xB9", false}));

class IsGridSquareTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(IsGridSquareTest, AcceptsOnlyCompleteSquares) {
  EXPECT_EQ(IsGridSquare(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, IsGridSquareTest,
    testing::Values(ShapeCase{"CM87", true}, ShapeCase{"CM87UX", true},
                    ShapeCase{"cm87ux", true}, ShapeCase{"C-87", true},
                    ShapeCase{"//87", true}, ShapeCase{"JO\xD8\xD8", true},
                    ShapeCase{"IO9\xD8" "AB", true},
                    ShapeCase{"", false}, ShapeCase{"C", false}, ShapeCase{"CM", false},
                    ShapeCase{"CM8", false}, ShapeCase{"CM87U", false},
                    ShapeCase{"CM87UXY", false}, ShapeCase{"CM87UX12", false},
                    ShapeCase{"1M87", false}, ShapeCase{"C187", false},
                    ShapeCase{"\xD8M87", false}, ShapeCase{"CMA7", false},
                    ShapeCase{"CM8A", false}, ShapeCase{"CM871X", false},
                    ShapeCase{"CM87U1", false}, ShapeCase{"CM87U\xD8", false}));

class IsGridPrefixTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(IsGridPrefixTest, AcceptsEachStageOfTyping) {
  EXPECT_EQ(IsGridPrefix(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, IsGridPrefixTest,
    testing::Values(ShapeCase{"C", true}, ShapeCase{"CM", true}, ShapeCase{"CM8", true},
                    ShapeCase{"CM87", true}, ShapeCase{"CM87U", true},
                    ShapeCase{"CM87UX", true}, ShapeCase{"c", true},
                    ShapeCase{"CM\xD8", true}, ShapeCase{"-", true},
                    ShapeCase{"", false}, ShapeCase{"1", false}, ShapeCase{"\xD8", false},
                    ShapeCase{"C1", false}, ShapeCase{"C\xD8", false},
                    ShapeCase{"CMA", false}, ShapeCase{"CM8A", false},
                    ShapeCase{"CM871", false}, ShapeCase{"CM87U1", false},
                    ShapeCase{"CM87UXA", false}));

class IsIotaReferenceTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(IsIotaReferenceTest, AcceptsBothWrittenForms) {
  EXPECT_EQ(IsIotaReference(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, IsIotaReferenceTest,
    testing::Values(ShapeCase{"EU005", true}, ShapeCase{"EU-005", true},
                    ShapeCase{"NA123", true}, ShapeCase{"eu-005", true},
                    ShapeCase{kSlashedIota, true}, ShapeCase{"EU-\xD8\xD8" "5", true},
                    ShapeCase{"", false}, ShapeCase{"EU", false},
                    ShapeCase{"EU-05", false}, ShapeCase{"EU05", false},
                    ShapeCase{"EU0055", false}, ShapeCase{"EU/005", false},
                    ShapeCase{"EU 005", false}, ShapeCase{"EU-0055", false},
                    ShapeCase{"1U005", false}, ShapeCase{"E1005", false},
                    ShapeCase{"EUA05", false}, ShapeCase{"EU00A", false},
                    ShapeCase{"EU-A05", false}, ShapeCase{"59901", false}));

class IsIotaPrefixTest : public testing::TestWithParam<ShapeCase> {};
TEST_P(IsIotaPrefixTest, AcceptsTheDashedFormOnlyWhole) {
  EXPECT_EQ(IsIotaPrefix(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, IsIotaPrefixTest,
    testing::Values(ShapeCase{"E", true}, ShapeCase{"EU", true}, ShapeCase{"EU0", true},
                    ShapeCase{"EU00", true}, ShapeCase{"EU005", true},
                    ShapeCase{"EU-005", true}, ShapeCase{kSlashedIota, true},
                    ShapeCase{"EU\xD8", true},
                    ShapeCase{"", false}, ShapeCase{"0", false}, ShapeCase{"E1", false},
                    ShapeCase{"EU-", false}, ShapeCase{"EU-0", false},
                    ShapeCase{"EU-00", false}, ShapeCase{"EUA", false},
                    ShapeCase{"EU0A", false}, ShapeCase{"EU005A", false},
                    ShapeCase{"EU0055", false}, ShapeCase{"EU-0055", false}));

struct CompactCase {
  std::string text;
  std::string expected;
};
void PrintTo(const CompactCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CompactIotaTest : public testing::TestWithParam<CompactCase> {};
TEST_P(CompactIotaTest, DropsTheThirdCharacterOfSixOnly) {
  EXPECT_EQ(CompactIota(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, CompactIotaTest,
    testing::Values(CompactCase{"EU-005", "EU005"}, CompactCase{"na-123", "na123"},
                    CompactCase{"EU-\xD8\xD8" "5", "EU\xD8\xD8" "5"},
                    CompactCase{"EU005", "EU005"}, CompactCase{"EU-05", "EU-05"},
                    CompactCase{"EU-0055", "EU-0055"}, CompactCase{"", ""},
                    CompactCase{"E", "E"}, CompactCase{"AB?DEF", "ABDEF"}));

// The shape tests must stop at the end of the text they are given, even when
// the characters after it would complete a shape.
TEST(ShapeBoundsTest, LooksOnlyInsideTheGivenText) {
  const std::string_view grid = "CM87UX";
  EXPECT_FALSE(IsGridSquare(grid.substr(0, 5)));
  EXPECT_TRUE(IsGridSquare(grid.substr(0, 4)));
  const std::string_view iota = "EU-005";
  EXPECT_FALSE(IsIotaReference(iota.substr(0, 5)));
  EXPECT_FALSE(IsIotaPrefix(iota.substr(0, 3)));
  EXPECT_EQ(CompactIota(iota.substr(0, 5)), "EU-00");
}

}  // namespace
