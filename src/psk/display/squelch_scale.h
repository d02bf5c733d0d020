#pragma once

// The squelch meter's arithmetic: percentages (0 at the bottom, 100 at the
// top) against pixel rows of a meter `height` pixels high. The threshold is
// kept as the percentage it was given, so reading it back returns it exactly
// however few rows the meter has; only a click takes it from a row.
class SquelchScale {
 public:
  void SetHeight(int height) { m_height = height; }

  void SetThreshold(int percent) { m_threshold = percent; m_clickedY = -1; }
  int Threshold() const { return m_threshold; }
  // The operator's click at row y sets the threshold to that row.
  void Click(int y);

  void SetLevel(int percent) { m_level = percent; }

  int ThresholdY() const;
  int LevelY() const;
  // The level bar reaches above the threshold line.
  bool LevelAboveThreshold() const { return LevelY() < ThresholdY(); }

 private:
  int RowOf(int percent) const;

  int m_height = 0;
  int m_threshold = 0;
  int m_level = 0;
  int m_clickedY = -1;  // the row of the last click, until the threshold is set again
};
