#include "engine/engine_codes.h"

namespace engine {

bool IsHandledReport(std::uint32_t code) {
  switch (code) {
    case kEngineWindow:
    case kRequestHandle:
    case kFrequencyAlt:
    case kReceivedCharacter:
    case kTransmitState:
    case kFrequency: return true;
    default: return false;
  }
}

bool IsStateChange(std::int32_t reported, int current) {
  return (reported == 0 || reported == 1) && reported != current;
}

bool IsSendable(unsigned char character) {
  return character != '%';
}

std::int32_t SendCharacterValue(unsigned char character) {
  if (character == kSlashedZero) character = '0';
  return static_cast<std::int32_t>(static_cast<std::int8_t>(character));
}

std::int32_t PackHighLow(std::int32_t high, std::int32_t low) {
  // Wrapping arithmetic as the engine sees a 32-bit value.
  const std::uint32_t packed = static_cast<std::uint32_t>(high) * 65536u + static_cast<std::uint32_t>(low);
  return static_cast<std::int32_t>(packed);
}

unsigned char ReceivedCharacter(std::int32_t lParam, bool useSlashZero) {
  if (lParam == 0x30 && useSlashZero) return kSlashedZero;
  return static_cast<unsigned char>(lParam & 0xFF);
}

std::optional<std::string> FrequencyText(std::int32_t lParam) {
  if (lParam <= 0) return std::nullopt;
  return std::to_string(lParam);
}

}  // namespace engine
