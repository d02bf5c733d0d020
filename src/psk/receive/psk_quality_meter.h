#pragma once

// Signal quality from the phase changes of decided symbols: 100 minus a
// scaled average of how far each change lies from a clean half turn or a
// clean no-change. Quarter turns are left out.
class PskQualityMeter {
 public:
  void SetUp();

  // angle: the phase change in 0..2pi, 3pi/2 for no change and pi/2 for a
  // half turn. mirrored: the deviation is taken with the opposite sign
  // (QPSK in lower sideband). Returns the new signal quality.
  int Measure(double angle, bool mirrored);

  int Quality() const;
  // 0.08 times the phase error of the last symbol near a half turn or no change.
  double PhaseTerm() const { return m_phaseTerm; }

 private:
  void Average(double deviation);

  double m_average = 0.0;
  int m_reversalRun = 0;
  int m_steadyRun = 0;
  double m_phaseTerm = 0.0;
};
