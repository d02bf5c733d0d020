#pragma once

// Keeps a text colour readable on a background colour: the contrast ratio of
// their relative luminances ((lighter + 0.05) / (darker + 0.05), sRGB) is at
// least kLeastContrast, or the colour is blended towards black or white,
// whichever stands further from the background, until it is.

#include <cstdint>

namespace readable_colour {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr double kLeastContrast = 3.0;

double ContrastRatio(Rgb first, Rgb second);
Rgb ReadableOn(Rgb colour, Rgb background);

}  // namespace readable_colour
