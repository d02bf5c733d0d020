/*
 * Measures the turn between two symbol samples from their dot and cross products, independent of
 * their amplitudes.
 */
#include <cmath>
#include <numbers>

#include "psk/receive/psk_symbol_history.h"

PskPhaseChange MeasurePhaseChange(IqSample previous, IqSample newest, bool mirrored) {
  const double i1 = previous.real();
  const double q1 = previous.imag();
  const double i0 = newest.real();
  const double q0 = newest.imag();
  PskPhaseChange change;
  change.dot = i1 * i0 + q1 * q0;
  const double cross = mirrored ? i0 * q1 - i1 * q0 : i1 * q0 - i0 * q1;
  // With dot as the first argument, equal samples give pi/2 + pi = 3pi/2. A small turn d of the
  // signal lowers that to 3pi/2 - d, or raises it when mirrored.
  change.angle = std::atan2(change.dot, cross) + std::numbers::pi;
  return change;
}
