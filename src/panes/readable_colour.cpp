#include "panes/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace readable_colour {
namespace {

constexpr int kBlendSteps = 20;

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double share) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

}  // namespace

double ContrastRatio(Rgb first, Rgb second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableOn(Rgb colour, Rgb background) {
  if (ContrastRatio(colour, background) >= kLeastContrast) return colour;
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  const Rgb target = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
  for (int step = 1; step < kBlendSteps; ++step) {
    const double share = static_cast<double>(step) / kBlendSteps;
    const Rgb mixed{Mix(colour.red, target.red, share), Mix(colour.green, target.green, share),
                    Mix(colour.blue, target.blue, share)};
    if (ContrastRatio(mixed, background) >= kLeastContrast) return mixed;
  }
  return target;
}

}  // namespace readable_colour
