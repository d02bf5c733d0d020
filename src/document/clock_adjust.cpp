#include "document/clock_adjust.h"

#include <algorithm>

namespace clock_adjust {

int Step(int value, int positionChange) {
  const long long moved = static_cast<long long>(value) - static_cast<long long>(kSpinStep) * positionChange;
  return static_cast<int>(std::clamp<long long>(moved, kMinimum, kMaximum));
}

}  // namespace clock_adjust
