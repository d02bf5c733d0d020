#include "psk/display/display_fft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CSpectrumFft::CSpectrumFft() : m_fft(kSize) {
  for (int i = 0; i < kSize; ++i) {
    m_window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kSize - 1));
  }
}

bool CSpectrumFft::Power(double* samples, int first, int last, double scale, int averaging, BinValues& out) {
  m_averaging = std::max(averaging, 1);

  bool overload = false;
  for (int i = 0; i < kSize; ++i) {
    if (samples[i] > kOverloadLevel) overload = true;
    samples[i] *= m_window[i];
  }
  m_fft.Forward(samples, m_bins.data());

  const double keep = 1.0 - 1.0 / m_averaging;
  for (int k = 1; k < spectrum::kBinSlots; ++k) {
    const double power = std::log10(std::norm(m_bins[k]) + kPowerFloor) - kPowerOffset;
    m_average[k] = m_averaging > 1 ? power / m_averaging + keep * m_average[k] : power;
  }

  const int from = std::max(first, 0);
  const int to = std::min(last, spectrum::kBinSlots - 1);
  for (int k = from; k <= to; ++k) {
    const double value = scale * m_average[k];
    out[k] = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0e9, 1.0e9)) : 0;
  }
  return overload;
}
