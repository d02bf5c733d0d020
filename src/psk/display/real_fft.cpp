/*
 * Transforms real samples through a complex FFT of half the length. The constructor builds the
 * tables for one fixed length; Forward then packs the samples into m_work, has HalfTransform work
 * on them in place, and splits the result into the output bins. As m_work is shared by all calls,
 * one object must not run Forward on two threads at once.
 */
#include "psk/display/real_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

RealFft::RealFft(std::size_t length)
    : m_length(length), m_half(length / 2), m_bitReverse(length / 2), m_halfTwiddle(length / 4),
      m_splitTwiddle(length / 2 + 1), m_work(length / 2) {
  std::size_t bits = 0;
  while ((std::size_t{1} << bits) < m_half) ++bits;
  // For length 16 the half is 8 and bits is 3, so index 1 (001) pairs with 4 (100).
  for (std::size_t i = 0; i < m_half; ++i) {
    std::size_t reversed = 0;
    for (std::size_t b = 0; b < bits; ++b) {
      if (i & (std::size_t{1} << b)) reversed |= std::size_t{1} << (bits - 1 - b);
    }
    m_bitReverse[i] = reversed;
  }
  const double turn = -2.0 * std::numbers::pi;
  for (std::size_t k = 0; k < m_halfTwiddle.size(); ++k) {
    m_halfTwiddle[k] = std::polar(1.0, turn * static_cast<double>(k) / static_cast<double>(m_half));
  }
  for (std::size_t k = 0; k < m_splitTwiddle.size(); ++k) {
    m_splitTwiddle[k] = std::polar(1.0, turn * static_cast<double>(k) / static_cast<double>(m_length));
  }
}

void RealFft::HalfTransform() {
  for (std::size_t i = 0; i < m_half; ++i) {
    const std::size_t j = m_bitReverse[i];
    // Swaps each pair once; a second swap at the mirrored index would undo the first.
    if (i < j) std::swap(m_work[i], m_work[j]);
  }
  for (std::size_t span = 1; span < m_half; span *= 2) {
    // The table is made for the last pass, so earlier ones skip through it: with a half of 8, span
    // 2 has stride 2 and uses entries 0 and 2.
    const std::size_t stride = m_half / (2 * span);
    for (std::size_t start = 0; start < m_half; start += 2 * span) {
      for (std::size_t k = 0; k < span; ++k) {
        const std::complex<double> odd = m_work[start + k + span] * m_halfTwiddle[k * stride];
        m_work[start + k + span] = m_work[start + k] - odd;
        m_work[start + k] += odd;
      }
    }
  }
}

void RealFft::Forward(const double* input, std::complex<double>* output) {
  for (std::size_t n = 0; n < m_half; ++n) m_work[n] = {input[2 * n], input[2 * n + 1]};
  HalfTransform();
  // Z_k = E_k + i O_k, with E and O the transforms of the even and odd samples;
  // X_k = E_k + e^(-2 pi i k / N) O_k.
  const std::complex<double> i(0.0, 1.0);
  for (std::size_t k = 0; k <= m_half; ++k) {
    // The half transform repeats after m_half values, so k = 0 and k = m_half both read entry 0.
    const std::complex<double> z = m_work[k % m_half];
    const std::complex<double> zMirror = std::conj(m_work[(m_half - k) % m_half]);
    const std::complex<double> even = 0.5 * (z + zMirror);
    const std::complex<double> odd = -0.5 * i * (z - zMirror);
    output[k] = even + m_splitTwiddle[k] * odd;
  }
}
