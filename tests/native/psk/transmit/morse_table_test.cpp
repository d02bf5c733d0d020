// The Morse keyer's table against the International Morse code (ITU-R
// M.1677) and the prosign SK, element by element.

#include "psk/transmit/morse_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct MorseCase {
  char character;
  std::string_view elements;
};

constexpr MorseCase kInternational[] = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},
    {'F', "..-."},  {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},
    {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},    {'O', "---"},
    {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},
    {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},
    {'Z', "--.."},
    {'1', ".----"}, {'2', "..---"}, {'3', "...--"}, {'4', "....-"}, {'5', "....."},
    {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."}, {'0', "-----"},
    {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'/', "-..-."}, {'=', "-...-"},
    {'+', ".-.-."},
    {'*', "...-.-"},  // SK, end of work
};

// Reads a code word two bits at a time from the top: 01 dot, 10 dash, 11 the
// end of the character. Anything else, or no end mark, gives "#".
std::string Elements(uint16_t word) {
  std::string elements;
  for (int shift = 14; shift >= 0; shift -= 2) {
    switch ((word >> shift) & 3u) {
      case 1: elements += '.'; break;
      case 2: elements += '-'; break;
      case 3: return (word & ((1u << shift) - 1)) == 0 ? elements : "#";
      default: return "#";
    }
  }
  return "#";
}

TEST(MorseTable, LettersDigitsAndPunctuationFollowTheInternationalCode) {
  for (const MorseCase& c : kInternational) {
    EXPECT_EQ(Elements(MorseCodeWord(c.character)), c.elements) << c.character;
  }
}

TEST(MorseTable, LowerCaseLettersKeyTheirCapitals) {
  for (const MorseCase& c : kInternational) {
    if (c.character < 'A' || c.character > 'Z') continue;
    EXPECT_EQ(Elements(MorseCodeWord(c.character - 'A' + 'a')), c.elements) << c.character;
  }
}

// The words written out: E is 01 11, T is 10 11, A is 01 10 11, the space
// two end marks.
TEST(MorseTable, CodeWordsAsStored) {
  EXPECT_EQ(MorseCodeWord('E'), 0x7000);
  EXPECT_EQ(MorseCodeWord('T'), 0xB000);
  EXPECT_EQ(MorseCodeWord('A'), 0x6C00);
  EXPECT_EQ(MorseCodeWord('0'), 0xAAB0);
  EXPECT_EQ(MorseCodeWord('*'), 0x566C);  // 01 01 01 10 01 10 11
  EXPECT_EQ(MorseCodeWord(' '), 0xF000);
}

// Characters without a code send nothing, on both sides of the table's range.
TEST(MorseTable, CharactersWithoutACodeHaveWordZero) {
  const int none[] = {0, 13, 31, '!', '"', '#', '&', '(', ')', '-', ':', ';', '<', '>', '@',
                      '[', '\\', '`', '{', '~', 127, 0xD8, 255, -1, 'z' + 1};
  for (int c : none) EXPECT_EQ(MorseCodeWord(c), 0) << c;
}

}  // namespace
