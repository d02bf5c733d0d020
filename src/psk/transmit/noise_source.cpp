#include "psk/transmit/noise_source.h"

#include <cmath>
#include <cstddef>

namespace {

// PCG32 constants (the generator's published multiplier and default stream).
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
constexpr int kXorShift = 18;
constexpr int kOutputShift = 27;
constexpr int kRotationShift = 59;
constexpr uint32_t kRotationMask = 31;

constexpr double kUniformScale = 2.0 / PseudoRandom::kMax15;

}  // namespace

void PseudoRandom::Seed(uint64_t seed) {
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
  return (shuffled >> rotation) | (shuffled << ((0u - rotation) & kRotationMask));
}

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
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    samples[i] += sigma * u * f;
    if (i + 1 < samples.size()) {
      samples[i + 1] += sigma * v * f;
    }
  }
}
