#pragma once

// The PSK31 code tables shared by the modulator and the decoder.
//
// Varicode: 256 characters. 0 to 127 use the published PSK31 varicode;
// 128 to 255 take, in order, the unused bit patterns that begin and end
// with 1 and hold no two zeros in a row: the 10-bit ones in ascending order,
// then the 11-bit ones, then the 12-bit ones. Each code is stored
// left-aligned in a 16-bit word with zeros behind it, so space (1) is 0x8000,
// "e" (11) is 0xC000 and NUL (1010101011) is 0xAAC0.
//
// Convolutional code: the PSK31 QPSK code of constraint length 5 with
// generators 0x19 and 0x17. For a 5-bit shift register value (newest bit in
// bit 0) the entry is the phase-change symbol to send: 0 no change, 1 a
// quarter turn one way, 2 a half turn, 3 a quarter turn the other way.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kVaricodeCharacters = 256;
inline constexpr std::size_t kConvolutionalStates = 32;
inline constexpr std::size_t kVaricodeDecodingEntries = 2048;

// The left-aligned varicode of each character 0..255.
const std::array<uint16_t, kVaricodeCharacters>& VaricodeTable();

// The phase-change symbol for each 5-bit encoder register value.
const std::array<uint8_t, kConvolutionalStates>& ConvolutionalCodeTable();

// The varicode decoding table: entry i is the character whose code, with its
// last bit removed and read as a binary number, equals i; 0 where no code
// leads there. Space (code 1) sits at index 0.
std::array<uint8_t, kVaricodeDecodingEntries> BuildVaricodeDecodingTable();

// The code of a character right-aligned (space 1, "e" 3) and its length in
// bits, taken from the left-aligned table.
struct VaricodeBits {
  uint16_t value;
  int length;
};
VaricodeBits VaricodeOf(uint8_t character);
