#pragma once

#include <array>
#include <complex>

#include "psk/display/display_bins.h"
#include "psk/display/real_fft.h"

// Averaged log-power spectrum of one display block: Hann window, 2048-point
// real FFT, log10(1 + |X_k|^2 / 28145.8) per bin, optionally averaged over
// the last blocks. A full-scale sine reaches a log power of 10.
class CSpectrumFft {
 public:
  static constexpr int kSize = spectrum::kFftSize;
  using BinValues = std::array<int, spectrum::kBinSlots>;

  CSpectrumFft();

  // Windows `samples` (kSize values) in place, transforms them and updates the
  // average with `averaging` blocks (1: no averaging). For bins first..last
  // (clamped to the transform's bins) out[k] = scale x average, truncated.
  // Returns whether a sample exceeded +16384 (positive excursions only).
  bool Power(double* samples, int first, int last, double scale, int averaging, BinValues& out);

  double Average(int bin) const { return m_average[bin]; }
  int AveragingCount() const { return m_averaging; }

  static constexpr double kOverloadLevel = 16384.0;
  // log10(|X|^2 + kPowerFloor) - kPowerOffset = log10(1 + |X|^2 / kPowerFloor).
  static constexpr double kPowerFloor = 28145.8;
  static constexpr double kPowerOffset = 4.4494132;

 private:
  std::array<double, kSize> m_window{};
  std::array<double, spectrum::kBinSlots> m_average{};
  std::array<std::complex<double>, kSize / 2 + 1> m_bins{};
  int m_averaging = 1;
  RealFft m_fft;
};
