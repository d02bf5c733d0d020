#include "psk/display/bin_frequency.h"

#include <cstdint>

namespace psk {
namespace {

// value × numerator / denominator in hundredths, then to whole units: a
// remainder above 50 rounds up. Divisions truncate toward zero; the product is
// taken wide so no bin or frequency can overflow it.
int ScaleAndRound(int value, int numerator, int denominator) {
  const std::int64_t hundredths = static_cast<std::int64_t>(value) * numerator / denominator;
  const std::int64_t whole = hundredths / 100 + (hundredths % 100 > 50 ? 1 : 0);
  return static_cast<int>(whole);
}

}  // namespace

int HzFromBin(int bin) {
  return ScaleAndRound(bin, kHzPerBinNumerator, kHzPerBinDenominator);
}

int BinFromHz(int hz) {
  return ScaleAndRound(hz, kBinsPerHzNumerator, kBinsPerHzDenominator);
}

}  // namespace psk
