/*
 * Compares RealFft with a slow sum straight from the definition and with inputs whose spectrum is
 * known in closed form. Forward turns n real samples into the n / 2 + 1 bins from zero to half the
 * sample rate, without scaling. The caller supplies the output array, so its size has to match the
 * length given to the constructor.
 */
#include "psk/display/real_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The transform by its definition, summed in long double.
std::vector<std::complex<long double>> DirectDft(const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<std::complex<long double>> out(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k) {
    std::complex<long double> sum = 0;
    for (std::size_t t = 0; t < n; ++t) {
      // Reducing t x k modulo n leaves the sine and cosine unchanged, as they repeat every n
      // steps, and keeps the angle within one turn, where it loses less precision.
      const long double angle = -2.0L * std::numbers::pi_v<long double> * static_cast<long double>((t * k) % n) /
                                static_cast<long double>(n);
      sum += static_cast<long double>(x[t]) * std::complex<long double>(std::cos(angle), std::sin(angle));
    }
    out[k] = sum;
  }
  return out;
}

class RealFftLengths : public testing::TestWithParam<std::size_t> {};

TEST_P(RealFftLengths, MatchesTheDefinitionOnRandomInput) {
  const std::size_t n = GetParam();
  std::mt19937 random(1234u + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> sample(-30000.0, 30000.0);
  std::vector<double> x(n);
  for (double& v : x) v = sample(random);

  RealFft fft(n);
  std::vector<std::complex<double>> got(n / 2 + 1);
  fft.Forward(x.data(), got.data());
  const auto want = DirectDft(x);
  for (std::size_t k = 0; k <= n / 2; ++k) {
    // The tolerance is a millionth of the largest sum that n samples of up to 30000 can reach,
    // about 61 for n = 2048.
    EXPECT_NEAR(got[k].real(), static_cast<double>(want[k].real()), 1e-6 * 30000.0 * n) << "bin " << k;
    EXPECT_NEAR(got[k].imag(), static_cast<double>(want[k].imag()), 1e-6 * 30000.0 * n) << "bin " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, RealFftLengths, testing::Values(4u, 8u, 64u, 2048u));

TEST(RealFft, CosineOnABinGivesHalfTheLengthTimesItsAmplitude) {
  struct Case { std::size_t n; std::size_t bin; double amplitude; };
  for (const Case c : {Case{2048, 100, 1000.0}, Case{2048, 1, 2.0}, Case{2048, 1023, 10.0}, Case{16, 3, 1.0}}) {
    std::vector<double> x(c.n);
    for (std::size_t t = 0; t < c.n; ++t) {
      x[t] = c.amplitude * std::cos(2.0 * std::numbers::pi * static_cast<double>(c.bin * t) / c.n);
    }
    RealFft fft(c.n);
    std::vector<std::complex<double>> got(c.n / 2 + 1);
    fft.Forward(x.data(), got.data());
    for (std::size_t k = 0; k <= c.n / 2; ++k) {
      // A cosine's sum is shared equally with the mirror bin n - k, so amplitude 1000 over 2048
      // samples leaves 1000 x 2048 / 2 = 1024000 here. That holds only strictly between bins 0 and
      // n / 2.
      const double want = k == c.bin ? c.amplitude * static_cast<double>(c.n) / 2.0 : 0.0;
      EXPECT_NEAR(got[k].real(), want, 1e-7 * c.amplitude * c.n) << "n " << c.n << " bin " << k;
      EXPECT_NEAR(got[k].imag(), 0.0, 1e-7 * c.amplitude * c.n) << "n " << c.n << " bin " << k;
    }
  }
}

TEST(RealFft, ConstantInputLandsInBinZero) {
  std::vector<double> x(2048, 1.0);
  RealFft fft(2048);
  std::vector<std::complex<double>> got(1025);
  fft.Forward(x.data(), got.data());
  // Bin zero has no mirror, so it holds the full sum.
  EXPECT_NEAR(got[0].real(), 2048.0, 1e-9);
  EXPECT_NEAR(std::abs(got[1]), 0.0, 1e-9);
  EXPECT_NEAR(std::abs(got[1024]), 0.0, 1e-9);
}

}  // namespace
