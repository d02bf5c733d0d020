#pragma once

// Pseudo-random numbers and Gaussian noise for the demo test signal.
//
// The generator is our own (PCG32: a 64-bit linear congruential state with a
// permuted 32-bit output) so that every build, native or Windows, draws the
// same sequence from the same seed.

#include <cstdint>
#include <span>

class PseudoRandom {
 public:
  static constexpr int kMax15 = 32767;

  explicit PseudoRandom(uint64_t seed = 0) { Seed(seed); }

  // Restarts the sequence that belongs to the seed.
  void Seed(uint64_t seed);

  // The next 32 random bits.
  uint32_t Next32();

  // The next number in 0..32767, uniformly distributed.
  int Next15() { return static_cast<int>(Next32() >> kShift15); }

 private:
  static constexpr int kShift15 = 17;
  uint64_t m_state = 0;
};

// The natural logarithm, to within a few units in the last place, for the
// noise below: MinGW's own log goes through the x87 unit and cost a quarter
// of the demo signal thread's time. x = 2^k m with m in [sqrt(1/2), sqrt(2)),
// and ln m = 2 atanh((m - 1) / (m + 1)) by its series. Values that are not
// positive, normal and finite go to std::log.
double NaturalLog(double x);

// Adds white Gaussian noise by the polar method: pairs of uniform numbers in
// -1..1 drawn from the 15-bit generator, rejected outside the unit circle.
class GaussianNoiseSource {
 public:
  explicit GaussianNoiseSource(uint64_t seed = 0) : m_random(seed) {}

  void Seed(uint64_t seed) { m_random.Seed(seed); }

  // Adds noise of standard deviation sigma to every sample. Samples are
  // taken in pairs that share one draw; an odd last sample uses the first
  // half of a pair.
  void Add(std::span<double> samples, double sigma);

 private:
  PseudoRandom m_random;
};
