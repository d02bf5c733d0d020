#pragma once

#include <array>
#include <cstddef>

#include "psk/psk_rx_context.h"

// A newest-first history of complex samples for an FIR filter. Every sample
// is stored twice, so the latest N always lie side by side in memory.
template <std::size_t N>
class PskComplexRing {
 public:
  void Clear() {
    m_i.fill(0.0);
    m_q.fill(0.0);
    m_position = 0;
  }

  void Push(double i, double q) {
    m_position = (m_position == 0 ? N : m_position) - 1;
    m_i[m_position] = m_i[m_position + N] = i;
    m_q[m_position] = m_q[m_position + N] = q;
  }

  void Push(IqSample sample) { Push(sample.real(), sample.imag()); }

  // Sum of entry k (0 the newest) times tap k. The taps must be symmetric:
  // each pair of mirrored entries shares one multiplication.
  IqSample Filter(const std::array<double, N>& taps) const {
    const double* i = &m_i[m_position];
    const double* q = &m_q[m_position];
    constexpr std::size_t kHalf = N / 2;
    double sumI = 0.0;
    double sumQ = 0.0;
    for (std::size_t k = 0; k < kHalf; ++k) {
      sumI += taps[k] * (i[k] + i[N - 1 - k]);
      sumQ += taps[k] * (q[k] + q[N - 1 - k]);
    }
    if constexpr (N % 2 == 1) {
      sumI += taps[kHalf] * i[kHalf];
      sumQ += taps[kHalf] * q[kHalf];
    }
    return {sumI, sumQ};
  }

  // Entry k places back from the newest (k < N).
  IqSample At(std::size_t k) const { return {m_i[m_position + k], m_q[m_position + k]}; }

 private:
  std::array<double, 2 * N> m_i{};
  std::array<double, 2 * N> m_q{};
  std::size_t m_position = 0;
};
