#pragma once

// A colour as the registry keeps it: "R,G,B", each 0 to 255.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

std::string ColourText(RgbColour colour);
// Nothing unless the text is three numbers 0 to 255 parted by commas.
std::optional<RgbColour> ColourFromText(std::string_view text);
