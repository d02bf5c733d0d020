#include "engine/dock_placement.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "engine/engine_codes.h"

namespace engine {

namespace {
constexpr std::int32_t kConsoleOffset = 100;

std::optional<std::int32_t> Size(const std::string& width, const std::string& height) {
  const auto w = IniNumber(width);
  const auto h = IniNumber(height);
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return PackHighLow(*h, *w);
}
}  // namespace

std::optional<std::int32_t> IniNumber(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start || errno == ERANGE) return std::nullopt;
  // The engine takes 32-bit values; a larger number is no placement at all.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

DockPlacement DockPlacementFromIni(const std::string& top, const std::string& left, const std::string& width,
                                   const std::string& height) {
  DockPlacement placement;
  const auto t = IniNumber(top);
  const auto l = IniNumber(left);
  if (t && l) placement.position = PackHighLow(*t, *l);
  placement.size = Size(width, height);
  return placement;
}

DockPlacement DockPlacementNearConsole(std::int32_t consoleTop, std::int32_t consoleLeft, const std::string& width,
                                       const std::string& height) {
  DockPlacement placement;
  placement.position = PackHighLow(consoleTop + kConsoleOffset, consoleLeft + kConsoleOffset);
  placement.size = Size(width, height);
  return placement;
}

}  // namespace engine
