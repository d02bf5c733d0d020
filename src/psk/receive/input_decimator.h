#pragma once

// The receive chain's first stage: a 45-tap FIR low-pass that halves the
// sample rate (about 2180 Hz at 3 dB, 40 dB down at 2650 Hz, for 11025
// samples per second). It keeps its history between blocks and runs in
// place: n samples in, n / 2 filtered samples out over the first half.

#include <array>
#include <cstddef>
#include <span>

class InputDecimator {
 public:
  static constexpr std::size_t kTaps = 45;

  // The filter's taps, newest sample first (the filter is symmetric).
  static const std::array<double, kTaps>& Taps();

  // Forgets the history: every past sample reads as 0.
  void Clear();

  // Filters the samples in place and returns the number of outputs,
  // samples.size() / 2, written from the start of the span.
  std::size_t Process(std::span<double> samples);

 private:
  // The history twice over, so the newest kTaps samples always lie side by
  // side from m_position on.
  std::array<double, 2 * kTaps> m_ring{};
  std::size_t m_position = 0;
};
