#pragma once

#include <cstdint>

// Font heights are kept as minus the point size; the font dialog works in
// minus pixels of the screen.
namespace font_units {

// a * b / c rounded to the nearest integer, halves away from zero (as the
// system's MulDiv), and -1 when c is 0 as the system returns.
int MulDiv(int a, int b, int c);
int PointsToPixelHeight(int pointHeight, int dotsPerInch);
int PixelToPointsHeight(int pixelHeight, int dotsPerInch);

}  // namespace font_units
