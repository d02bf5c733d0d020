/*
 * Checks the PSK31 code tables: varicode for sending, its decoding table, and the convolutional
 * code used for QPSK. Varicode appears in two forms, a 16-bit word with the code at its top end
 * and a right-aligned value with its length, and the tests tie the two together. The decoding
 * table is indexed by the right-aligned value without its lowest bit, which works because every
 * code ends in 1. Besides sample values, the tests check rules that hold for the whole set:
 * distinct codes, no two zeros in a row, and code lengths that grow in fixed character ranges.
 */
#include "psk/codes/psk_code_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

// Left-aligns a code written as ones and zeros, most significant bit first.
uint16_t Word(std::string_view bits) {
  uint16_t value = 0;
  for (char bit : bits) {
    value = static_cast<uint16_t>((value << 1) | (bit == '1' ? 1 : 0));
  }
  // Moves the first bit to bit 15: "11" is 3, and 3 << 14 is 0xC000. The code must not be longer
  // than 16 bits, or the shift count would wrap round.
  return static_cast<uint16_t>(value << (16 - bits.size()));
}

struct VaricodeCase {
  int character;
  std::string_view bits;
  uint16_t word;
};

class VaricodeExample : public testing::TestWithParam<VaricodeCase> {};

TEST_P(VaricodeExample, StoresCodeLeftAligned) {
  const VaricodeCase& c = GetParam();
  EXPECT_EQ(VaricodeTable()[c.character], c.word);
  EXPECT_EQ(VaricodeTable()[c.character], Word(c.bits));
  const VaricodeBits bits = VaricodeOf(static_cast<uint8_t>(c.character));
  // The left-aligned word has no length field; the length follows from its last 1 bit, since no
  // code ends in 0.
  EXPECT_EQ(bits.length, static_cast<int>(c.bits.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, VaricodeExample,
    testing::Values(VaricodeCase{' ', "1", 0x8000}, VaricodeCase{'e', "11", 0xC000},
                    VaricodeCase{0, "1010101011", 0xAAC0},
                    VaricodeCase{128, "1110111101", 0xEF40},
                    VaricodeCase{143, "10101010101", 0xAAA0},
                    VaricodeCase{232, "101010101011", 0xAAB0},
                    VaricodeCase{'A', "1111101", 0xFA00}, VaricodeCase{'a', "1011", 0xB000},
                    VaricodeCase{'\r', "11111", 0xF800}, VaricodeCase{'\n', "11101", 0xE800},
                    VaricodeCase{'0', "10110111", 0xB700},
                    VaricodeCase{127, "1110110101", 0xED40}));

// Two zeros in a row mark the gap between characters, so a code must not contain them, nor begin
// or end with a zero. The length must be at least 1, because front() and back() need a non-empty
// string.
bool HasVaricodeShape(uint16_t value, int length) {
  const std::string text = [&] {
    std::string s;
    for (int b = length - 1; b >= 0; --b) s += ((value >> b) & 1u) ? '1' : '0';
    return s;
  }();
  return text.front() == '1' && text.back() == '1' && text.find("00") == std::string::npos;
}

TEST(Varicode, EveryCodeIsDistinctAndWellShaped) {
  std::set<uint16_t> seen;
  for (int c = 0; c < 256; ++c) {
    const VaricodeBits bits = VaricodeOf(static_cast<uint8_t>(c));
    EXPECT_TRUE(HasVaricodeShape(bits.value, bits.length)) << "character " << c;
    // Left-aligned words can be compared without their lengths: the final 1 of each code shows
    // where it ends, so two different codes cannot give the same word.
    EXPECT_TRUE(seen.insert(VaricodeTable()[c]).second) << "character " << c;
  }
}

// The published codes use every well-shaped pattern of up to nine bits
// exactly once, and forty of the ten-bit ones.
TEST(Varicode, PublishedCodesFillEveryShortPattern) {
  std::set<std::pair<int, uint16_t>> published;
  for (int c = 0; c < 128; ++c) {
    const VaricodeBits bits = VaricodeOf(static_cast<uint8_t>(c));
    published.insert({bits.length, bits.value});
  }
  for (int length = 1; length <= 9; ++length) {
    // Starting at 1 << (length - 1) keeps the leading bit set. For length 3 the values are 4 to 7,
    // of which 101 and 111 have the right shape.
    for (uint32_t v = 1u << (length - 1); v < (1u << length); ++v) {
      if (HasVaricodeShape(static_cast<uint16_t>(v), length)) {
        EXPECT_EQ(published.count({length, static_cast<uint16_t>(v)}), 1u)
            << "length " << length << " value " << v;
      }
    }
  }
  int tenBit = 0;
  for (const auto& entry : published) tenBit += entry.first == 10 ? 1 : 0;
  // There are 1, 1, 2, 3, 5, 8, 13, 21 and 34 well-shaped patterns of one to nine bits, 88
  // together, which leaves 40 of the 128 characters for ten bits.
  EXPECT_EQ(tenBit, 40);
}

struct ExtensionRange {
  int first;
  int last;
  int length;
};

class VaricodeExtension : public testing::TestWithParam<ExtensionRange> {};

// The ranges follow from the number of patterns: 55 have ten bits, and the 40 already taken leave
// 15 for 128 to 142. The 89 of eleven bits serve 143 to 231, and the last 24 characters need
// twelve.
TEST_P(VaricodeExtension, RisesInOrderWithinItsLength) {
  const ExtensionRange& r = GetParam();
  for (int c = r.first; c <= r.last; ++c) {
    const VaricodeBits bits = VaricodeOf(static_cast<uint8_t>(c));
    EXPECT_EQ(bits.length, r.length) << "character " << c;
    if (c > r.first) {
      EXPECT_GT(bits.value, VaricodeOf(static_cast<uint8_t>(c - 1)).value) << "character " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, VaricodeExtension,
                         testing::Values(ExtensionRange{128, 142, 10}, ExtensionRange{143, 231, 11},
                                         ExtensionRange{232, 255, 12}));

TEST(ConvolutionalCode, MatchesThePsk31QpskCode) {
  constexpr std::array<uint8_t, 32> kExpected = {2, 1, 3, 0, 3, 0, 2, 1, 0, 3, 1, 2, 1, 2, 0, 3,
                                                 1, 2, 0, 3, 0, 3, 1, 2, 3, 0, 2, 1, 2, 1, 3, 0};
  EXPECT_EQ(ConvolutionalCodeTable(), kExpected);
}

TEST(ConvolutionalCode, FollowsTheGeneratorParities) {
  for (unsigned v = 0; v < 32; ++v) {
    // Masking picks the register bits a generator taps, and the lowest bit of their count is the
    // parity. Register 2 gives a = 0 and b = 1, hence symbol 2 + 1 = 3.
    const int a = __builtin_popcount(v & 0x19) & 1;
    const int b = __builtin_popcount(v & 0x17) & 1;
    // The low bit of the symbol is the parity of the second generator, the
    // high bit is set when the first generator's parity is 0.
    EXPECT_EQ(ConvolutionalCodeTable()[v], (a == 0 ? 2 : 0) + b) << "register " << v;
  }
}

// The code of space is the single bit 1, and 1 >> 1 is 0.
TEST(VaricodeDecoding, SpaceSitsAtIndexZero) {
  EXPECT_EQ(BuildVaricodeDecodingTable()[0], ' ');
}

TEST(VaricodeDecoding, EveryCharacterRoundTrips) {
  const auto table = BuildVaricodeDecodingTable();
  // Character 0 is not in this loop: its entry of 0 looks just like that of an index without a
  // code.
  for (int c = 1; c < 256; ++c) {
    const VaricodeBits bits = VaricodeOf(static_cast<uint8_t>(c));
    EXPECT_EQ(table[bits.value >> 1], c) << "character " << c;
  }
}

TEST(VaricodeDecoding, IndicesNoCodeReachesHoldZero) {
  const auto table = BuildVaricodeDecodingTable();
  std::set<std::size_t> reached;
  for (int c = 0; c < 256; ++c) reached.insert(VaricodeOf(static_cast<uint8_t>(c)).value >> 1);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (reached.count(i) == 0) {
      EXPECT_EQ(table[i], 0) << "index " << i;
    }
  }
  // 256 different indices show that dropping the lowest bit makes no two codes collide.
  EXPECT_EQ(reached.size(), 256u);
}

}  // namespace
