#pragma once

#include "psk/receive/psk_rx_context.h"

// The bit-filter samples of the last four symbol instants.
struct PskSymbolHistory {
  IqSample x3{};  // oldest
  IqSample x2{};
  IqSample x1{};
  IqSample x0{};  // newest

  void ShiftIn(IqSample sample) {
    x3 = x2;
    x2 = x1;
    x1 = x0;
    x0 = sample;
  }
};

// The phase change from one symbol sample to the next.
struct PskPhaseChange {
  double dot = 0.0;    // in-phase part: positive when the phase did not turn over
  double angle = 0.0;  // 0..2pi: 3pi/2 no change, pi/2 a half turn
};

// mirrored: the quarter turns count the other way (QPSK in lower sideband).
PskPhaseChange MeasurePhaseChange(IqSample previous, IqSample newest, bool mirrored);
