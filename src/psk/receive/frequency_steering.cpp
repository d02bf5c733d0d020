/*
 * Works out one step of the receive frequency towards the locked carrier. It keeps no state, so
 * the caller must feed each result back in to close the remaining distance.
 */
#include "psk/receive/frequency_steering.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kStepThreshold = 3.0;  // Hz; beyond it move a third of the way
constexpr double kDeadBand = 1.1;       // Hz; inside it nothing moves
constexpr double kStepDivisor = 3.0;
constexpr double kHighest = std::numeric_limits<unsigned>::max();

}  // namespace

unsigned SteerReceiveFrequency(unsigned receiveFrequency, double lockedFrequency) {
  const double d = static_cast<double>(receiveFrequency) - lockedFrequency;
  double change = 0.0;
  if (d > kStepThreshold || d < -kStepThreshold) {
    // Truncated to whole Hz: 10 Hz too high gives a change of -3.
    change = -std::trunc(d / kStepDivisor);
  } else if (d > kDeadBand) {
    change = -1.0;
  } else if (d < -kDeadBand) {
    change = 1.0;
  }
  // Added as doubles, since an unsigned sum would wrap round below 0 instead of reaching the limit
  // test.
  const double steered = static_cast<double>(receiveFrequency) + change;
  if (steered <= 0.0) {
    return 0;
  }
  return steered >= kHighest ? std::numeric_limits<unsigned>::max()
                             : static_cast<unsigned>(steered);
}
