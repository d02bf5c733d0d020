/*
 * Converts between percentages and pixel rows, which count down from the top.
 */
#include "psk/display/squelch_scale.h"

#include <algorithm>

int SquelchScale::RowOf(int percent) const {
  // Widened before multiplying so that a large height cannot overflow.
  return static_cast<int>(static_cast<long long>(m_height) * (100 - std::clamp(percent, -100, 200)) / 100);
}

void SquelchScale::Click(int y) {
  if (m_height <= 0) return;
  m_clickedY = std::clamp(y, 0, m_height);
  m_threshold = 100 - m_clickedY * 100 / m_height;
}

// At height 30 a click on row 10 gives 67 percent, which converts back to row 9; the kept row
// holds the line where it was clicked.
int SquelchScale::ThresholdY() const { return m_clickedY >= 0 ? m_clickedY : RowOf(m_threshold); }

int SquelchScale::LevelY() const { return RowOf(m_level); }
