/*
 * Packs the dots and dashes of a character into one 16-bit word that a keyer can shift out from
 * the top, looking the character up in a table of strings and encoding it anew on each call.
 */
#include "psk/transmit/morse_code.h"

#include <array>
#include <string_view>

namespace {

constexpr int kFirstCharacter = 32;  // space
constexpr int kLastCharacter = 90;   // Z
constexpr int kWordBits = 16;

struct MorseEntry {
  char character;
  std::string_view elements;  // dots and dashes
};

constexpr std::array<MorseEntry, 43> kMorse = {{
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},
    {'F', "..-."},   {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},
    {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},     {'O', "---"},
    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},
    {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
    {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
    {'9', "----."},  {'*', "...-.-"}, {'+', ".-.-."},  {',', "--..--"}, {'.', ".-.-.-"},
    {'/', "-..-."},  {'=', "-...-"},  {'?', "..--.."},
}};

// Appends two bits per element, then the end mark, and moves the result to the top of the word.
// For ".-" the bits 01 10 11 make 0x1B, and the shift by 16 - 6 gives 0x6C00. Seven elements are
// the limit, since the end mark needs the last two bits; the longest entry in the table has six.
uint16_t WordOf(std::string_view elements) {
  uint32_t word = 0;
  int bits = 0;
  for (char element : elements) {
    word = (word << kMorseElementBits) | (element == '.' ? kMorseDot : kMorseDash);
    bits += kMorseElementBits;
  }
  word = (word << kMorseElementBits) | kMorseEnd;
  bits += kMorseElementBits;
  return static_cast<uint16_t>(word << (kWordBits - bits));
}

constexpr uint16_t kSpaceWord =
    static_cast<uint16_t>((kMorseEnd << (kWordBits - kMorseElementBits)) |
                          (kMorseEnd << (kWordBits - 2 * kMorseElementBits)));

}  // namespace

uint16_t MorseCodeWord(int character) {
  // Folding to upper case comes before the range check, which would otherwise drop a..z as above
  // 'Z'.
  if (character >= 'a' && character <= 'z') {
    character += 'A' - 'a';
  }
  if (character < kFirstCharacter || character > kLastCharacter) {
    return 0;
  }
  if (character == ' ') {
    return kSpaceWord;
  }
  for (const MorseEntry& entry : kMorse) {
    if (entry.character == character) {
      return WordOf(entry.elements);
    }
  }
  // Characters inside the range but without an entry, such as '!', end here.
  return 0;
}
