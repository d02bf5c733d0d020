#pragma once

#include <array>
#include <cstddef>

#include "psk/receive/psk_rx_context.h"

// A newest-first history of complex samples for an FIR filter with symmetric
// taps. The samples are kept as interleaved (I, Q) pairs, each stored twice,
// so the latest N always lie side by side in memory.
template <std::size_t N>
class PskComplexRing {
 public:
  void Clear() {
    m_data.fill(0.0);
    m_position = 0;
  }

  void Push(double i, double q) {
    m_position = (m_position == 0 ? N : m_position) - 1;
    m_data[2 * m_position] = m_data[2 * (m_position + N)] = i;
    m_data[2 * m_position + 1] = m_data[2 * (m_position + N) + 1] = q;
  }

  void Push(IqSample sample) { Push(sample.real(), sample.imag()); }

  // Sum of entry k (0 the newest) times tap k. The taps must be symmetric:
  // each pair of mirrored entries shares one multiplication.
  IqSample Filter(const std::array<double, N>& taps) const {
    IqSample result;
    Run<false>(taps, taps, result, result);
    return result;
  }

  // Two filters over the same entries in one pass.
  void FilterTwice(const std::array<double, N>& tapsA, const std::array<double, N>& tapsB, IqSample& a,
                   IqSample& b) const {
    Run<true>(tapsA, tapsB, a, b);
  }

 private:
  static constexpr std::size_t kHalf = N / 2;

  // Mirrored entries k and N - 1 - k added: (I, Q).
  struct Folded {
    double i;
    double q;
  };
  Folded Fold(const double* x, std::size_t k) const {
    return {x[2 * k] + x[2 * (N - 1 - k)], x[2 * k + 1] + x[2 * (N - 1 - k) + 1]};
  }

  template <bool kTwo>
  void Run(const std::array<double, N>& tapsA, const std::array<double, N>& tapsB, IqSample& a, IqSample& b) const {
    const double* x = &m_data[2 * m_position];
    // Even and odd taps keep separate sums, so successive additions do not wait on each other.
    double ai0 = 0.0, aq0 = 0.0, ai1 = 0.0, aq1 = 0.0;
    double bi0 = 0.0, bq0 = 0.0, bi1 = 0.0, bq1 = 0.0;
    std::size_t k = 0;
    for (; k + 1 < kHalf; k += 2) {
      const Folded even = Fold(x, k);
      const Folded odd = Fold(x, k + 1);
      ai0 += tapsA[k] * even.i;
      aq0 += tapsA[k] * even.q;
      ai1 += tapsA[k + 1] * odd.i;
      aq1 += tapsA[k + 1] * odd.q;
      if constexpr (kTwo) {
        bi0 += tapsB[k] * even.i;
        bq0 += tapsB[k] * even.q;
        bi1 += tapsB[k + 1] * odd.i;
        bq1 += tapsB[k + 1] * odd.q;
      }
    }
    if constexpr (kHalf % 2 == 1) {
      const Folded last = Fold(x, k);
      ai0 += tapsA[k] * last.i;
      aq0 += tapsA[k] * last.q;
      if constexpr (kTwo) {
        bi0 += tapsB[k] * last.i;
        bq0 += tapsB[k] * last.q;
      }
    }
    if constexpr (N % 2 == 1) {
      ai1 += tapsA[kHalf] * x[2 * kHalf];
      aq1 += tapsA[kHalf] * x[2 * kHalf + 1];
      if constexpr (kTwo) {
        bi1 += tapsB[kHalf] * x[2 * kHalf];
        bq1 += tapsB[kHalf] * x[2 * kHalf + 1];
      }
    }
    a = {ai0 + ai1, aq0 + aq1};
    if constexpr (kTwo) {
      b = {bi0 + bi1, bq0 + bq1};
    }
  }

  std::array<double, 4 * N> m_data{};
  std::size_t m_position = 0;
};
