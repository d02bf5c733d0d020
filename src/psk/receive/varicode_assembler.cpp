/*
 * Shifts bits into a register until a second zero in a row arrives, then looks the code up. SetUp
 * must come first to fill the table.
 */
#include "psk/receive/varicode_assembler.h"

namespace {

constexpr uint16_t kIndexMask = 0x7FF;
constexpr int kDroppedBits = 2;  // the first separating zero and the code's final 1

}  // namespace

void VaricodeAssembler::SetUp() {
  m_codeTable = BuildVaricodeDecodingTable();
  m_register = 0;
  m_zeroFlag = false;
}

int VaricodeAssembler::PushBit(int bit) {
  if (bit != 0 || !m_zeroFlag) {
    m_register = static_cast<uint16_t>((m_register << 1) | (bit != 0 ? 1 : 0));
    m_zeroFlag = bit == 0;
    return kNoCharacter;
  }
  // After a character the register is 0 and the zero flag stays set, so idle zeros end here.
  if (m_register == 0) {
    return kNoCharacter;
  }
  // Bits 1, 0, 1, 0 leave 1010 in the register; the second zero is not shifted in, and the index
  // becomes binary 10.
  const int character = m_codeTable[(m_register >> kDroppedBits) & kIndexMask];
  m_register = 0;
  return character;
}
