#include "panes/received_text.h"

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kSlashedZero = 0xD8;
}  // namespace

ShowStep ShowStepFor(unsigned char character, bool slashZero, long shownLength) {
  if (character == kBackspace) {
    return shownLength > 1 ? ShowStep{ShowStep::kDeleteLast, {}} : ShowStep{};
  }
  if (character == kCarriageReturn) return ShowStep{ShowStep::kInsert, "\r\n"};
  if (character < kFirstPrintable) return ShowStep{};
  if (character == '0' && slashZero) character = kSlashedZero;
  return ShowStep{ShowStep::kInsert, std::string(1, static_cast<char>(character))};
}
