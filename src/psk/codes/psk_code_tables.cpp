#include "psk/codes/psk_code_tables.h"

#include <bit>
#include <string_view>

namespace {

constexpr std::size_t kPublishedCharacters = 128;
constexpr int kWordBits = 16;
constexpr int kFirstExtensionLength = 10;
constexpr int kLastExtensionLength = 12;
constexpr uint8_t kGeneratorA = 0x19;
constexpr uint8_t kGeneratorB = 0x17;

// The published PSK31 varicode of characters 0 to 127, most significant bit
// first.
constexpr std::array<std::string_view, kPublishedCharacters> kPublishedVaricode = {
    "1010101011", "1011011011", "1011101101", "1101110111",  // NUL SOH STX ETX
    "1011101011", "1101011111", "1011101111", "1011111101",  // EOT ENQ ACK BEL
    "1011111111", "11101111",   "11101",      "1101101111",  // BS HT LF VT
    "1011011101", "11111",      "1101110101", "1110101011",  // FF CR SO SI
    "1011110111", "1011110101", "1110101101", "1110101111",  // DLE DC1 DC2 DC3
    "1101011011", "1101101011", "1101101101", "1101010111",  // DC4 NAK SYN ETB
    "1101111011", "1101111101", "1110110111", "1101010101",  // CAN EM SUB ESC
    "1101011101", "1110111011", "1011111011", "1101111111",  // FS GS RS US
    "1",          "111111111",  "101011111",  "111110101",   // space ! " #
    "111011011",  "1011010101", "1010111011", "101111111",   // $ % & '
    "11111011",   "11110111",   "101101111",  "111011111",   // ( ) * +
    "1110101",    "110101",     "1010111",    "110101111",   // , - . /
    "10110111",   "10111101",   "11101101",   "11111111",    // 0 1 2 3
    "101110111",  "101011011",  "101101011",  "110101101",   // 4 5 6 7
    "110101011",  "110110111",  "11110101",   "110111101",   // 8 9 : ;
    "111101101",  "1010101",    "111010111",  "1010101111",  // < = > ?
    "1010111101", "1111101",    "11101011",   "10101101",    // @ A B C
    "10110101",   "1110111",    "11011011",   "11111101",    // D E F G
    "101010101",  "1111111",    "111111101",  "101111101",   // H I J K
    "11010111",   "10111011",   "11011101",   "10101011",    // L M N O
    "11010101",   "111011101",  "10101111",   "1101111",     // P Q R S
    "1101101",    "101010111",  "110110101",  "101011101",   // T U V W
    "101110101",  "101111011",  "1010101101", "111110111",   // X Y Z [
    "111101111",  "111111011",  "1010111111", "101101101",   // \ ] ^ _
    "1011011111", "1011",       "1011111",    "101111",      // ` a b c
    "101101",     "11",         "111101",     "1011011",     // d e f g
    "101011",     "1101",       "111101011",  "10111111",    // h i j k
    "11011",      "111011",     "1111",       "111",         // l m n o
    "111111",     "110111111",  "10101",      "10111",       // p q r s
    "101",        "110111",     "1111011",    "1101011",     // t u v w
    "11011111",   "1011101",    "111010101",  "1010110111",  // x y z {
    "110111011",  "1010110101", "1011010111", "1110110101",  // | } ~ DEL
};

uint16_t LeftAligned(uint16_t value, int length) {
  return static_cast<uint16_t>(value << (kWordBits - length));
}

uint16_t FromBinaryText(std::string_view bits) {
  uint16_t value = 0;
  for (char bit : bits) {
    value = static_cast<uint16_t>((value << 1) | (bit == '1' ? 1 : 0));
  }
  return value;
}

// A pattern of the given length that may serve as a varicode: it begins and
// ends with 1 and holds no two zeros in a row.
bool IsVaricodeShape(uint16_t value, int length) {
  const uint16_t top = static_cast<uint16_t>(1u << (length - 1));
  if ((value & top) == 0 || (value & 1u) == 0) {
    return false;
  }
  const uint16_t zeros = static_cast<uint16_t>(~value & ((1u << length) - 1));
  return (zeros & (zeros >> 1)) == 0;
}

std::array<uint16_t, kVaricodeCharacters> BuildVaricodeTable() {
  std::array<uint16_t, kVaricodeCharacters> table{};
  for (std::size_t c = 0; c < kPublishedCharacters; ++c) {
    const std::string_view bits = kPublishedVaricode[c];
    table[c] = LeftAligned(FromBinaryText(bits), static_cast<int>(bits.size()));
  }
  std::size_t next = kPublishedCharacters;
  for (int length = kFirstExtensionLength; length <= kLastExtensionLength; ++length) {
    const uint16_t first = static_cast<uint16_t>(1u << (length - 1));
    const uint16_t last = static_cast<uint16_t>((1u << length) - 1);
    for (uint32_t value = first; value <= last && next < kVaricodeCharacters; ++value) {
      const auto pattern = static_cast<uint16_t>(value);
      if (!IsVaricodeShape(pattern, length)) {
        continue;
      }
      const uint16_t word = LeftAligned(pattern, length);
      bool used = false;
      for (std::size_t c = 0; c < kPublishedCharacters; ++c) {
        used = used || table[c] == word;
      }
      if (!used) {
        table[next++] = word;
      }
    }
  }
  return table;
}

int Parity(unsigned value) { return std::popcount(value) & 1; }

std::array<uint8_t, kConvolutionalStates> BuildConvolutionalCodeTable() {
  // Symbol for the parity pair (generator A, generator B).
  constexpr uint8_t kSymbolForParities[2][2] = {{2, 3}, {0, 1}};
  std::array<uint8_t, kConvolutionalStates> table{};
  for (unsigned v = 0; v < kConvolutionalStates; ++v) {
    table[v] = kSymbolForParities[Parity(v & kGeneratorA)][Parity(v & kGeneratorB)];
  }
  return table;
}

}  // namespace

const std::array<uint16_t, kVaricodeCharacters>& VaricodeTable() {
  static const std::array<uint16_t, kVaricodeCharacters> table = BuildVaricodeTable();
  return table;
}

const std::array<uint8_t, kConvolutionalStates>& ConvolutionalCodeTable() {
  static const std::array<uint8_t, kConvolutionalStates> table = BuildConvolutionalCodeTable();
  return table;
}

VaricodeBits VaricodeOf(uint8_t character) {
  const uint16_t word = VaricodeTable()[character];
  const int trailing = std::countr_zero(word);
  return VaricodeBits{static_cast<uint16_t>(word >> trailing), kWordBits - trailing};
}

std::array<uint8_t, kVaricodeDecodingEntries> BuildVaricodeDecodingTable() {
  std::array<uint8_t, kVaricodeDecodingEntries> table{};
  for (std::size_t c = 0; c < kVaricodeCharacters; ++c) {
    const std::size_t index = VaricodeOf(static_cast<uint8_t>(c)).value >> 1;
    if (index < kVaricodeDecodingEntries) {
      table[index] = static_cast<uint8_t>(c);
    }
  }
  return table;
}
