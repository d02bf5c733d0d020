/*
 * Checks a filter that halves the sample rate of its input, block by block. Process overwrites the
 * front of the block with one output for every two inputs and returns their number, while the
 * filter's history stays in the object until Clear. The tests cover the taps, the joins between
 * blocks against a plain convolution, the reset, and the gain at several frequencies.
 */
#include "psk/receive/input_decimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr double kSampleRate = 11025.0;
constexpr std::size_t kBlock = 4096;

TEST(InputDecimatorTaps, AreSymmetricAndSumToTheDcGain) {
  const auto& taps = InputDecimator::Taps();
  for (std::size_t k = 0; k < InputDecimator::kTaps; ++k) {
    EXPECT_EQ(taps[k], taps[InputDecimator::kTaps - 1 - k]) << "tap " << k;
  }
  // The sum is the gain for a constant input, here about -0.12 dB.
  EXPECT_NEAR(std::accumulate(taps.begin(), taps.end(), 0.0), 0.98643, 1e-5);
  EXPECT_EQ(taps[22], 0.41246774);
}

// The offset is the number of the first sample, so a second block made with the length of the
// first continues the sine without a jump in phase.
std::vector<double> Tone(double frequency, std::size_t count, std::size_t offset = 0) {
  std::vector<double> x(count);
  for (std::size_t n = 0; n < count; ++n) {
    x[n] = std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(n + offset) / kSampleRate + 0.3);
  }
  return x;
}

// The same filter written as a plain convolution over the whole input:
// output m is the sum of tap k times input 2m + 1 - k.
std::vector<double> Reference(const std::vector<double>& input) {
  const auto& taps = InputDecimator::Taps();
  std::vector<double> out(input.size() / 2);
  for (std::size_t m = 0; m < out.size(); ++m) {
    for (std::size_t k = 0; k < InputDecimator::kTaps; ++k) {
      // Signed, because the index goes below zero at the start: output 0 uses only inputs 1 and 0,
      // and earlier ones count as zero, which matches a cleared decimator.
      const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(2 * m + 1) - static_cast<std::ptrdiff_t>(k);
      if (n >= 0) out[m] += taps[k] * input[static_cast<std::size_t>(n)];
    }
  }
  return out;
}

struct BlockCase {
  std::vector<std::size_t> blockSizes;
};

class InputDecimatorBlocks : public testing::TestWithParam<BlockCase> {};

// History carries from block to block, so any cut of the input gives the
// same outputs as one long convolution (for even block sizes).
TEST_P(InputDecimatorBlocks, MatchesOneLongConvolution) {
  std::size_t total = 0;
  for (std::size_t size : GetParam().blockSizes) total += size;
  std::vector<double> input = Tone(700.0, total);
  for (std::size_t n = 0; n < total; n += 37) input[n] += 0.5;  // something broadband
  const std::vector<double> expected = Reference(input);

  InputDecimator decimator;
  decimator.Clear();
  std::vector<double> got;
  std::size_t start = 0;
  for (std::size_t size : GetParam().blockSizes) {
    // Process works in place, so each cut is copied out, and only the first size / 2 entries are
    // output afterwards. The cuts 2, 44, 46, 90 and 4096 give 1 + 22 + 23 + 45 + 2048 = 2139.
    std::vector<double> block(input.begin() + static_cast<std::ptrdiff_t>(start),
                              input.begin() + static_cast<std::ptrdiff_t>(start + size));
    const std::size_t outputs = decimator.Process(block);
    ASSERT_EQ(outputs, size / 2);
    got.insert(got.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(outputs));
    start += size;
  }
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t m = 0; m < got.size(); ++m) {
    ASSERT_NEAR(got[m], expected[m], 1e-12) << "output " << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, InputDecimatorBlocks,
                         testing::Values(BlockCase{{kBlock}}, BlockCase{{kBlock, kBlock, kBlock}},
                                         BlockCase{{2, 44, 46, 90, 4096}}));

TEST(InputDecimator, ClearForgetsTheHistory) {
  InputDecimator decimator;
  decimator.Clear();
  std::vector<double> loud(kBlock, 1000.0);
  decimator.Process(loud);
  decimator.Clear();
  std::vector<double> silence(kBlock, 0.0);
  // Zeros through a cleared history give exactly 0; leftover samples of 1000 would show in the
  // first outputs.
  decimator.Process(silence);
  for (std::size_t m = 0; m < kBlock / 2; ++m) ASSERT_EQ(silence[m], 0.0) << "output " << m;
}

struct ResponseCase {
  double frequency;
  double gainDb;
  double toleranceDb;
};

class InputDecimatorResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P(InputDecimatorResponse, PassesTheAudioBandAndStopsAboveIt) {
  const ResponseCase& c = GetParam();
  InputDecimator decimator;
  decimator.Clear();
  std::vector<double> first = Tone(c.frequency, kBlock);
  std::vector<double> second = Tone(c.frequency, kBlock, kBlock);
  decimator.Process(first);
  decimator.Process(second);  // measured after the filter has settled
  double squares = 0.0;
  for (std::size_t m = 0; m < kBlock / 2; ++m) squares += second[m] * second[m];
  // A sine of amplitude A has a mean square of A x A / 2, hence the factor 2. The input amplitude
  // is 1, so the result is the gain itself: 0.1 reads as -20 dB.
  const double amplitude = std::sqrt(2.0 * squares / (kBlock / 2));
  EXPECT_NEAR(20.0 * std::log10(amplitude), c.gainDb, c.toleranceDb) << c.frequency << " Hz";
}

// These tones lie below 2756.25 Hz, half the output rate, so none folds to another frequency.
INSTANTIATE_TEST_SUITE_P(Frequencies, InputDecimatorResponse,
                         testing::Values(ResponseCase{500.0, 0.0, 0.3},
                                         ResponseCase{1000.0, 0.0, 0.3},
                                         ResponseCase{2180.0, -3.0, 0.5},
                                         ResponseCase{2490.0, -20.0, 1.0},
                                         ResponseCase{2650.0, -40.0, 2.0}));

}  // namespace
