#include "shell/font_units.h"

namespace font_units {

namespace {
constexpr int kPointsPerInch = 72;
}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = (c > 0 ? c : -c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int PointsToPixelHeight(int pointHeight, int dotsPerInch) {
  return -MulDiv(-pointHeight, dotsPerInch, kPointsPerInch);
}

int PixelToPointsHeight(int pixelHeight, int dotsPerInch) {
  return -MulDiv(-pixelHeight, kPointsPerInch, dotsPerInch);
}

}  // namespace font_units
