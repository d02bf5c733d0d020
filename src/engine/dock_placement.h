#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where a docked engine is told to put its window: the values of codes 5
// (top * 65536 + left) and 6 (height * 65536 + width). A code whose values are
// missing is not sent at all, so a fresh install without the engine's window
// keys never shrinks the engine to nothing.
namespace engine {

struct DockPlacement {
  std::optional<std::int32_t> position;  // code 5
  std::optional<std::int32_t> size;      // code 6
};

// A number as the engine's configuration file holds it, in decimal; none when
// the text is empty, does not start with a number or the number does not fit
// 32 bits.
std::optional<std::int32_t> IniNumber(const std::string& text);

// Placement from the configuration texts. The position needs both top and
// left; the size needs a width and a height above zero.
DockPlacement DockPlacementFromIni(const std::string& top, const std::string& left, const std::string& width,
                                   const std::string& height);

// Move TTY: 100 pixels right of and below the console's top-left corner, with
// the configured size of the docked display.
DockPlacement DockPlacementNearConsole(std::int32_t consoleTop, std::int32_t consoleLeft, const std::string& width,
                                       const std::string& height);

}  // namespace engine
