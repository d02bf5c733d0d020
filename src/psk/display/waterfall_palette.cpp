/*
 * Builds the waterfall's colour table on first use and looks colours up in it by clamped index.
 */
#include "psk/display/waterfall_palette.h"

#include <algorithm>
#include <array>

namespace {

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

std::array<PaletteColour, kWaterfallColours> BuildPalette() {
  std::array<PaletteColour, kWaterfallColours> palette{};
  for (int i = 0; i < kWaterfallColours; ++i) {
    // Rises from 0 to 252 within each quarter: index 70 gives 24, hence colour (0, 24, 255).
    const int k = 4 * (i % 64);
    if (i < 64) {
      palette[i] = {0, 0, Byte(k)};
    } else if (i < 128) {
      palette[i] = {0, Byte(k), 255};
    } else if (i < 192) {
      palette[i] = {Byte(k), 255, Byte(256 - k)};
    } else {
      palette[i] = {255, 255, Byte(k)};
    }
  }
  // Each quarter ends on the next quarter's first colour.
  palette[63] = {0, 0, 255};
  // The ramp stops at 252, so without these entries the quarters would end just short of the full
  // colour.
  palette[127] = {0, 255, 255};
  palette[128] = {0, 255, 255};
  palette[191] = {255, 255, 0};
  palette[192] = {255, 255, 0};
  palette[254] = {255, 255, 255};
  palette[255] = {0, 0, 0};
  return palette;
}

}  // namespace

PaletteColour WaterfallColour(int index) {
  // Built once, at the first call; C++ makes this initialisation safe between threads.
  static const std::array<PaletteColour, kWaterfallColours> palette = BuildPalette();
  return palette[std::clamp(index, 0, kWaterfallColours - 1)];
}
