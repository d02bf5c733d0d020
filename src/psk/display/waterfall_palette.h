#pragma once

#include <cstdint>

// The waterfall's 256 colours: black through blue, cyan, yellow to white at
// 254, with 255 black again. Indices outside 0..255 take the nearest end.
struct PaletteColour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  bool operator==(const PaletteColour&) const = default;
};

inline constexpr int kWaterfallColours = 256;

PaletteColour WaterfallColour(int index);
