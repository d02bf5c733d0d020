#pragma once

#include <complex>
#include <cstddef>
#include <vector>

// Forward transform of real input, for power-of-two lengths of 4 or more:
// X_k = sum x_n e^(-2 pi i n k / N) for k = 0 .. N/2, unnormalised. The input
// is packed into a half-length complex transform and split afterwards, so a
// frame costs one N/2-point radix-2 FFT.
class RealFft {
 public:
  explicit RealFft(std::size_t length);

  std::size_t Length() const { return m_length; }
  // input holds Length() samples; output receives Length() / 2 + 1 bins.
  void Forward(const double* input, std::complex<double>* output);

 private:
  void HalfTransform();

  std::size_t m_length;
  std::size_t m_half;
  std::vector<std::size_t> m_bitReverse;          // permutation of the half transform
  std::vector<std::complex<double>> m_halfTwiddle;  // e^(-2 pi i k / half), k < half / 2
  std::vector<std::complex<double>> m_splitTwiddle; // e^(-2 pi i k / length), k <= half
  std::vector<std::complex<double>> m_work;
};
