/*
 * Low-pass filters a block and keeps every second result. Samples enter a double-written ring from
 * the top down, so the tap sum runs over one contiguous window. Pairs are counted afresh in each
 * call, so blocks need an even length to keep the outputs evenly spaced from one call to the next.
 */
#include "psk/receive/input_decimator.h"

namespace {

constexpr std::size_t kHalfTaps = 23;  // taps 0..22; tap k equals tap 44 - k

constexpr std::array<double, kHalfTaps> kFirstTaps = {
    0.00041063658, 0.00040020444, -0.0014690721, -0.0046244896, -0.0048873265, 0.00057075169,
    0.0064849067,  0.0034999371,  -0.0072838126, -0.010484073,  0.0032609865,  0.017545124,
    0.0073308048,  -0.02042501,   -0.024496589,  0.013398095,   0.045762697,   0.010940839,
    -0.066633815,  -0.069373038,  0.081944411,   0.30510648,    0.41246774,
};

constexpr std::array<double, InputDecimator::kTaps> MirrorTaps() {
  std::array<double, InputDecimator::kTaps> taps{};
  for (std::size_t k = 0; k < kHalfTaps; ++k) {
    taps[k] = kFirstTaps[k];
    // At k = 22 both writes hit index 22, the centre tap.
    taps[InputDecimator::kTaps - 1 - k] = kFirstTaps[k];
  }
  return taps;
}

constexpr std::array<double, InputDecimator::kTaps> kTapValues = MirrorTaps();

}  // namespace

const std::array<double, InputDecimator::kTaps>& InputDecimator::Taps() {
  return kTapValues;
}

void InputDecimator::Clear() {
  m_ring.fill(0.0);
  m_position = 0;
}

std::size_t InputDecimator::Process(std::span<double> samples) {
  for (std::size_t j = 0; j < samples.size(); ++j) {
    // Position 0 wraps to 44, so the second copy lands at index 89 at most.
    m_position = (m_position == 0 ? kTaps : m_position) - 1;
    m_ring[m_position] = samples[j];
    m_ring[m_position + kTaps] = samples[j];
    if (j % 2 == 1) {
      double sum = 0.0;
      for (std::size_t k = 0; k < kTaps; ++k) {
        sum += m_ring[m_position + k] * kTapValues[k];
      }
      // The write index stays behind the read index (j = 3 writes 1), so no unread input is
      // overwritten.
      samples[(j - 1) / 2] = sum;
    }
  }
  return samples.size() / 2;
}
