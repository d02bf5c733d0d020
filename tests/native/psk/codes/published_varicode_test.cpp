// The PSK31 varicode of characters 0 to 127 as G3PLX published it. Every
// other station on the air uses these codes, so they are typed in here bit
// for bit rather than taken from the program's own table.

#include "psk/codes/psk_code_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The position in the list is the character number, so the order must not change. A dropped entry
// still compiles: the later codes move down by one and the last string is left empty, which the
// length check then reports. A missing comma does the same, because the compiler joins
// neighbouring literals into one.
constexpr std::array<std::string_view, 128> kPublished = {
    // NUL .. US
    "1010101011", "1011011011", "1011101101", "1101110111", "1011101011", "1101011111",
    "1011101111", "1011111101", "1011111111", "11101111", "11101", "1101101111",
    "1011011101", "11111", "1101110101", "1110101011", "1011110111", "1011110101",
    "1110101101", "1110101111", "1101011011", "1101101011", "1101101101", "1101010111",
    "1101111011", "1101111101", "1110110111", "1101010101", "1101011101", "1110111011",
    "1011111011", "1101111111",
    // space ! " # $ % & ' ( ) * + , - . /
    "1", "111111111", "101011111", "111110101", "111011011", "1011010101", "1010111011",
    "101111111", "11111011", "11110111", "101101111", "111011111", "1110101", "110101",
    "1010111", "110101111",
    // 0 .. 9
    "10110111", "10111101", "11101101", "11111111", "101110111", "101011011", "101101011",
    "110101101", "110101011", "110110111",
    // : ; < = > ? @
    "11110101", "110111101", "111101101", "1010101", "111010111", "1010101111", "1010111101",
    // A .. Z
    "1111101", "11101011", "10101101", "10110101", "1110111", "11011011", "11111101",
    "101010101", "1111111", "111111101", "101111101", "11010111", "10111011", "11011101",
    "10101011", "11010101", "111011101", "10101111", "1101111", "1101101", "101010111",
    "110110101", "101011101", "101110101", "101111011", "1010101101",
    // [ \ ] ^ _ `
    "111110111", "111101111", "111111011", "1010111111", "101101101", "1011011111",
    // a .. z
    "1011", "1011111", "101111", "101101", "11", "111101", "1011011", "101011", "1101",
    "111101011", "10111111", "11011", "111011", "1111", "111", "111111", "110111111",
    "10101", "10111", "101", "110111", "1111011", "1101011", "11011111", "1011101",
    "111010101",
    // { | } ~ DEL
    "1010110111", "110111011", "1010110101", "1011010111", "1110110101",
};

// A code written as ones and zeros, read as a right-aligned number.
uint16_t Value(std::string_view bits) {
  // Right-aligned, this matches the value member of VaricodeBits: "101" gives 5. Leading zeros
  // would be lost, but no code has them.
  uint16_t value = 0;
  for (char bit : bits) value = static_cast<uint16_t>(value * 2 + (bit == '1' ? 1 : 0));
  return value;
}

// Compares all three forms of a code with the typed-in bits: length, right-aligned value and
// left-aligned word. For character 0 the ten bits make 0x2AB, and shifting by 16 - 10 = 6 gives
// 0xAAC0. Checking the length as well pins down the number of bits to send.
TEST(PublishedVaricode, EveryCharacterCarriesItsPublishedCode) {
  for (int c = 0; c < 128; ++c) {
    const std::string_view bits = kPublished[static_cast<std::size_t>(c)];
    const VaricodeBits code = VaricodeOf(static_cast<uint8_t>(c));
    EXPECT_EQ(code.length, static_cast<int>(bits.size())) << "character " << c;
    EXPECT_EQ(code.value, Value(bits)) << "character " << c;
    EXPECT_EQ(VaricodeTable()[static_cast<std::size_t>(c)],
              static_cast<uint16_t>(Value(bits) << (16 - bits.size())))
        << "character " << c;
  }
}

// The index comes from the typed-in code and not from VaricodeOf, so an error shared by the
// encoding and decoding tables cannot cancel itself out. Character 0 is looked up at 0x2AB >> 1 =
// 0x155, and space at 0.
TEST(PublishedVaricode, EveryPublishedCodeDecodesToItsCharacter) {
  const auto table = BuildVaricodeDecodingTable();
  for (int c = 0; c < 128; ++c) {
    const uint16_t value = Value(kPublished[static_cast<std::size_t>(c)]);
    EXPECT_EQ(table[value >> 1], c) << "character " << c;
  }
}

// A few codes as the hexadecimal words the left-aligned table stores.
TEST(PublishedVaricode, LeftAlignedWords) {
  // The words are written out in hexadecimal so that they do not depend on Value or its shift. For
  // 't', "101" is 5, and 5 << 13 is 0xA000; for '9', the nine bits 0x1B7 shifted by 7 give 0xDB80.
  struct Case {
    int character;
    uint16_t word;
  };
  const Case cases[] = {{'t', 0xA000}, {'u', 0xDC00}, {'o', 0xE000}, {'E', 0xEE00},
                        {'T', 0xDA00}, {'Z', 0xAB40}, {'q', 0xDF80}, {'~', 0xB5C0},
                        {'\x7F', 0xED40}, {'9', 0xDB80}};
  for (const Case& c : cases) {
    EXPECT_EQ(VaricodeTable()[static_cast<std::size_t>(c.character)], c.word) << "character " << c.character;
  }
}

}  // namespace
