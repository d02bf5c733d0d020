/*
 * Produces repeatable Gaussian noise and adds it to a sample buffer. PseudoRandom supplies 15-bit
 * integers, GaussianNoiseSource::Add scales them to points in a square and keeps those inside the
 * unit circle, and NaturalLog serves the conversion to a normal distribution. The only state is
 * the generator's 64-bit word, so the seed and the sequence of draws fix the output.
 */
#include "psk/transmit/noise_source.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// PCG32 constants (the generator's published multiplier and default stream).
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
constexpr int kXorShift = 18;
constexpr int kOutputShift = 27;
constexpr int kRotationShift = 59;
constexpr uint32_t kRotationMask = 31;

constexpr double kUniformScale = 2.0 / PseudoRandom::kMax15;

// ln 2 split so that k times the first part is exact for every exponent k.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr int kMantissaBits = 52;
constexpr uint64_t kMantissaMask = (uint64_t{1} << kMantissaBits) - 1;
constexpr int kExponentBias = 1023;
constexpr int kLargestExponent = 2046;
// With |f| <= 3 - 2 sqrt(2), f^2 <= 0.0295: the series' terms past f^23 lie
// below a unit in the last place.
constexpr int kLastOddPower = 23;
constexpr int kSeriesTerms = (kLastOddPower + 1) / 2;
// 1/1, 1/3, 1/5 ... 1/23.
constexpr std::array<double, kSeriesTerms> kOddReciprocals = [] {
  std::array<double, kSeriesTerms> reciprocals{};
  for (int i = 0; i < kSeriesTerms; ++i) reciprocals[static_cast<std::size_t>(i)] = 1.0 / (2 * i + 1);
  return reciprocals;
}();

}  // namespace

double NaturalLog(double x) {
  const auto bits = std::bit_cast<uint64_t>(x);
  // Zero and subnormals give 0 here, infinity and NaN 2047, and negative values 2048 or more, so
  // one range test catches them all.
  const int biased = static_cast<int>(bits >> kMantissaBits);  // the sign bit makes negatives large
  if (biased < 1 || biased > kLargestExponent) return std::log(x);
  int k = biased - kExponentBias;
  double m = std::bit_cast<double>((bits & kMantissaMask) | (uint64_t{kExponentBias} << kMantissaBits));
  // Halving m keeps |f| within the bound the series length relies on. For x = 3, k = 1 and m = 1.5
  // become k = 2 and m = 0.75, and f is -1/7.
  if (m > std::numbers::sqrt2) {
    m *= 0.5;
    ++k;
  }
  const double f = (m - 1.0) / (m + 1.0);
  const double f2 = f * f;
  double series = kOddReciprocals.back();
  for (int i = kSeriesTerms - 2; i >= 0; --i) series = series * f2 + kOddReciprocals[static_cast<std::size_t>(i)];
  const double lnM = 2.0 * f * series;
  // The small terms are added together first, so that less of them is lost to rounding against the
  // large one.
  return k * kLn2High + (k * kLn2Low + lnM);
}

void PseudoRandom::Seed(uint64_t seed) {
  // The first step from state 0 leaves the increment as state, and the second mixes the seed in.
  // Both outputs are discarded, but leaving out a step would change the sequence of every seed.
  m_state = 0;
  Next32();
  m_state += seed;
  Next32();
}

uint32_t PseudoRandom::Next32() {
  const uint64_t old = m_state;
  m_state = old * kMultiplier + kIncrement;
  const auto shuffled = static_cast<uint32_t>(((old >> kXorShift) ^ old) >> kOutputShift);
  const auto rotation = static_cast<uint32_t>(old >> kRotationShift);
  // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
  // undefined for a 32-bit value, into 0 when the rotation is 0.
  return (shuffled >> rotation) | (shuffled << ((0u - rotation) & kRotationMask));
}

// Every call starts a new pair, so the second half left over from an odd length is dropped.
// Splitting a buffer at an even index leaves the noise unchanged; splitting it at an odd one does
// not.
void GaussianNoiseSource::Add(std::span<double> samples, double sigma) {
  for (std::size_t i = 0; i < samples.size(); i += 2) {
    double u = 0.0;
    double v = 0.0;
    double s = 0.0;
    do {
      u = 1.0 - kUniformScale * m_random.Next15();
      v = 1.0 - kUniformScale * m_random.Next15();
      s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    // The loop leaves s strictly between 0 and 1, so the logarithm is negative, the root is real
    // and the division is defined.
    const double f = std::sqrt(-2.0 * NaturalLog(s) / s);
    samples[i] += sigma * u * f;
    if (i + 1 < samples.size()) {
      samples[i + 1] += sigma * v * f;
    }
  }
}
