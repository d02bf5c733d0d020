// Feeds arbitrary Mmtty.ini values (top, left, width, height, one per line,
// each at most 511 characters as the profile reader hands them over) to the
// dock placement. Every number read must be the text's own decimal number,
// and codes 5 and 6 are sent exactly when their values are usable.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/dock_placement.h"
#include "support/property.h"

namespace {

constexpr std::size_t kMostIniCharacters = 511;
constexpr std::size_t kValueCount = 4;

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading decimal number of a text, read independently: blanks, a sign,
// digits. None without a digit or when the number does not fit 32 bits.
std::optional<std::int32_t> DecimalNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  constexpr std::int64_t kLimit = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::vector<std::string> IniValues(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> values(kValueCount);
  std::size_t which = 0;
  for (std::size_t i = 0; i < size && which < kValueCount; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      ++which;
    } else if (c != '\0' && values[which].size() < kMostIniCharacters) {
      values[which] += c;  // the profile reader stops a value at NUL and line end
    }
  }
  return values;
}

// Codes 5 and 6 carry high * 65536 + low in 32 bits.
void RequirePacked(std::int32_t packed, std::int32_t high, std::int32_t low) {
  const auto bits = static_cast<std::uint32_t>(packed);
  KORVEN_REQUIRE(bits == static_cast<std::uint32_t>(high) * 65536u + static_cast<std::uint32_t>(low));
  if (high >= 0 && high <= 0x7FFF && low >= 0 && low <= 0xFFFF) {
    KORVEN_REQUIRE(static_cast<std::int32_t>(bits >> 16) == high);
    KORVEN_REQUIRE(static_cast<std::int32_t>(bits & 0xFFFF) == low);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> values = IniValues(data, size);
  const std::string& top = values[0];
  const std::string& left = values[1];
  const std::string& width = values[2];
  const std::string& height = values[3];

  for (const std::string& value : values) KORVEN_REQUIRE(engine::IniNumber(value) == DecimalNumber(value));

  const auto t = DecimalNumber(top);
  const auto l = DecimalNumber(left);
  const auto w = DecimalNumber(width);
  const auto h = DecimalNumber(height);
  const bool sizeUsable = w && h && *w > 0 && *h > 0;

  const engine::DockPlacement placement = engine::DockPlacementFromIni(top, left, width, height);
  KORVEN_REQUIRE(placement.position.has_value() == (t && l));
  KORVEN_REQUIRE(placement.size.has_value() == sizeUsable);
  if (placement.position) RequirePacked(*placement.position, *t, *l);
  if (placement.size) RequirePacked(*placement.size, *h, *w);

  // Move TTY: the console's corner comes from the screen, the size from the file.
  const engine::DockPlacement nearConsole = engine::DockPlacementNearConsole(400, 50, width, height);
  KORVEN_REQUIRE(nearConsole.position == 500 * 65536 + 150);
  KORVEN_REQUIRE(nearConsole.size == placement.size);
  return 0;
}
