#pragma once

// Morse code words for the keyer. A word is read two bits at a time from
// the top: 01 a dot, 10 a dash, 11 the end of the character, 00 nothing.

#include <cstdint>

inline constexpr uint16_t kMorseDot = 0x1;
inline constexpr uint16_t kMorseDash = 0x2;
inline constexpr uint16_t kMorseEnd = 0x3;
inline constexpr int kMorseElementBits = 2;

// The code word of a character, after upper-casing a..z: the international
// Morse code of A..Z and 0..9, * + , . / = ?, and two end marks for the
// space. Every other character has the word 0 and sends nothing.
uint16_t MorseCodeWord(int character);
