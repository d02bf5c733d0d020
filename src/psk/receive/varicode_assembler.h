#pragma once

#include <array>
#include <cstdint>

#include "psk/codes/psk_code_tables.h"

// Collects received bits into varicode characters. Two zeros in a row end a
// character; further zeros are ignored.
class VaricodeAssembler {
 public:
  static constexpr int kNoCharacter = -1;

  // Clears the register and builds the decoding table.
  void SetUp();

  // Returns the character the bit completes (0..255, 0 for a code that
  // stands for nothing), or kNoCharacter.
  int PushBit(int bit);

 private:
  std::array<uint8_t, kVaricodeDecodingEntries> m_codeTable{};
  uint16_t m_register = 0;
  bool m_zeroFlag = false;
};
