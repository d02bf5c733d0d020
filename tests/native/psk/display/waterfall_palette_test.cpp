/*
 * Pins the waterfall colours along a ramp from black through blue, cyan and yellow to white, after
 * which entry 255 is black again.
 */
#include "psk/display/waterfall_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(WaterfallPalette, ColoursOfEachQuarterAndItsJoins) {
  struct Case { int index; PaletteColour colour; };
  // The moving channel steps by 4, as in green 4 x (100 - 64) = 144 at index 100, but a quarter
  // ends on the full value: index 63 has 255, not 252.
  const Case cases[] = {
      {0, {0, 0, 0}},       {1, {0, 0, 4}},       {32, {0, 0, 128}},    {62, {0, 0, 248}},
      {63, {0, 0, 255}},    {64, {0, 0, 255}},    {65, {0, 4, 255}},    {100, {0, 144, 255}},
      {126, {0, 248, 255}}, {127, {0, 255, 255}}, {128, {0, 255, 255}}, {129, {4, 255, 252}},
      {160, {128, 255, 128}}, {190, {248, 255, 8}}, {191, {255, 255, 0}}, {192, {255, 255, 0}},
      {193, {255, 255, 4}}, {200, {255, 255, 32}}, {253, {255, 255, 244}}, {254, {255, 255, 255}},
      {255, {0, 0, 0}},
      // Outside the table: the nearest end.
      {256, {0, 0, 0}},     {1000, {0, 0, 0}},    {-1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PaletteColour got = WaterfallColour(c.index);
    EXPECT_EQ(got, c.colour) << "index " << c.index << " got " << int(got.red) << "," << int(got.green) << ","
                             << int(got.blue);
  }
}

}  // namespace
