/*
 * Writes a colour as three decimal numbers parted by commas and reads such text back, refusing
 * signs, blanks and anything above 255.
 */
#include "shell/colour_text.h"

#include <charconv>

std::string ColourText(RgbColour colour) {
  return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

std::optional<RgbColour> ColourFromText(std::string_view text) {
  std::uint8_t parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The last part takes all that remains, so "1,2,3,4" leaves "3,4", where the number ends
    // before the text does and the colour is refused.
    const std::size_t comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view number = text.substr(0, comma);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || value > 255)
      return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(value);
    text.remove_prefix(i < 2 ? comma + 1 : comma);
  }
  return RgbColour{parts[0], parts[1], parts[2]};
}
