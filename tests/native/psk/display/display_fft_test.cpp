/*
 * Drives the spectrum transform with made-up blocks of samples and checks the display heights it
 * writes for a range of bins. One call to Power looks for overload, windows the samples in place,
 * averages the log power with that of earlier blocks and scales it into the output. The object
 * therefore carries state from block to block, and most tests start with a new one. The sample
 * buffer is spent after a call and has to be filled again before the next.
 */
#include "psk/display/display_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The tone makes a whole number of cycles in the block, so its peak falls exactly on the given
// bin.
std::vector<double> Sine(double amplitude, int bin) {
  std::vector<double> x(CSpectrumFft::kSize);
  for (int i = 0; i < CSpectrumFft::kSize; ++i) {
    x[i] = amplitude * std::sin(2.0 * std::numbers::pi * bin * i / CSpectrumFft::kSize);
  }
  return x;
}

// Presetting a value the call would not write makes untouched bins stand out from written ones.
CSpectrumFft::BinValues Filled(int value) {
  CSpectrumFft::BinValues values;
  values.fill(value);
  return values;
}

TEST(SpectrumFft, FullScaleSineReachesTheTopOfTheDisplay) {
  // Scale 0.1 x height: a log power of 10 is the full height.
  struct Case { int height; int bin; };
  for (const Case c : {Case{200, 400}, Case{150, 37}, Case{1000, 817}}) {
    CSpectrumFft fft;
    auto samples = Sine(32767.0, c.bin);
    auto out = Filled(0);
    fft.Power(samples.data(), 37, 817, 0.1 * c.height, 1, out);
    // One unit of slack covers the rounding: at height 1000 a log power of 9.995 gives 999.5, not
    // the full 1000.
    EXPECT_GE(out[c.bin], c.height - 1) << "bin " << c.bin;
    EXPECT_LE(out[c.bin], c.height) << "bin " << c.bin;
    EXPECT_NEAR(fft.Average(c.bin), 10.0, 0.01);
    // Far from the tone the window leaves next to nothing.
    const int away = c.bin > 400 ? c.bin - 200 : c.bin + 200;
    EXPECT_LT(out[away], c.height / 10) << "bin " << away;
  }
}

TEST(SpectrumFft, SilenceHasZeroPower) {
  CSpectrumFft fft;
  std::vector<double> samples(CSpectrumFft::kSize, 0.0);
  auto out = Filled(-1);
  fft.Power(samples.data(), 37, 817, 100.0, 1, out);
  // The logarithm of zero power is minus infinity, so silence needs a defined result of 0.
  for (int k = 37; k <= 817; ++k) ASSERT_EQ(out[k], 0) << "bin " << k;
}

TEST(SpectrumFft, WritesOnlyTheAskedBinsUpToTheLowEdgeWindowsLastBin) {
  CSpectrumFft fft;
  auto samples = Sine(1000.0, 300);
  auto out = Filled(-7);
  fft.Power(samples.data(), 37, 818, 20.0, 1, out);
  EXPECT_EQ(out[36], -7);
  EXPECT_NE(out[300], -7);
  EXPECT_NE(out[818], -7);
  EXPECT_EQ(out[819], -7);
  // A range past the transform's bins is cut to them.
  auto wide = Filled(-7);
  // The first call left the window's shape in the samples, so the sine is made afresh.
  samples = Sine(1000.0, 300);
  fft.Power(samples.data(), -5, 5000, 20.0, 1, wide);
  EXPECT_NE(wide[1023], -7);
}

TEST(SpectrumFft, AveragesOverTheGivenNumberOfBlocks) {
  // P = 10 for the full-scale sine; avg = P / c + (1 - 1 / c) avg.
  struct Case { int averaging; std::vector<int> expected; };
  const Case cases[] = {
      {1, {1000, 1000, 1000}},
      {2, {500, 750, 875}},
      {4, {250, 437, 578}},
      {6, {166, 305, 421}},
  };
  for (const Case& c : cases) {
    CSpectrumFft fft;
    auto out = Filled(0);
    for (std::size_t block = 0; block < c.expected.size(); ++block) {
      auto samples = Sine(32767.0, 400);
      fft.Power(samples.data(), 37, 817, 100.0, c.averaging, out);
      // With averaging 4 the first block adds 1000 / 4 = 250, the second gives 250 + 0.75 * 250 =
      // 437.5, and the third 250 + 0.75 * 437.5, about 578.
      EXPECT_NEAR(out[400], c.expected[block], 2) << "averaging " << c.averaging << " block " << block;
    }
    EXPECT_EQ(fft.AveragingCount(), c.averaging);
  }
}

TEST(SpectrumFft, OverloadIsAPositiveExcursionAbove16384) {
  struct Case { double peak; bool overload; };
  for (const Case c : {Case{16384.0, false}, Case{16384.5, true}, Case{16385.0, true}, Case{32767.0, true},
                       Case{-16385.0, false}, Case{-32768.0, false}}) {
    CSpectrumFft fft;
    std::vector<double> samples(CSpectrumFft::kSize, 100.0);
    samples[1500] = c.peak;
    auto out = Filled(0);
    // The limit applies to the samples before windowing: at index 1500 the window is about 0.55,
    // which would bring even 16385 down to some 9100.
    EXPECT_EQ(fft.Power(samples.data(), 37, 817, 20.0, 1, out), c.overload) << "peak " << c.peak;
  }
}

TEST(SpectrumFft, WindowsTheSamplesInPlace) {
  CSpectrumFft fft;
  std::vector<double> samples(CSpectrumFft::kSize, 1000.0);
  auto out = Filled(0);
  fft.Power(samples.data(), 37, 817, 20.0, 1, out);
  // w[i] = 0.5 - 0.5 cos(2 pi i / 2047): zero at both ends, one at the middle.
  EXPECT_DOUBLE_EQ(samples[0], 0.0);
  EXPECT_NEAR(samples[2047], 0.0, 1e-9);
  EXPECT_NEAR(samples[1023], 1000.0 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * 1023.0 / 2047.0)), 1e-9);
  // The middle of 0 to 2047 lies between two samples, so 1023 comes very close to 1 but does not
  // reach it.
  EXPECT_NEAR(samples[1023], 1000.0, 0.01);
  EXPECT_NEAR(samples[512], 500.0 * (1.0 - std::cos(2.0 * std::numbers::pi * 512.0 / 2047.0)), 1e-9);
}

TEST(SpectrumFft, NonFiniteSamplesGiveZeroNotGarbage) {
  CSpectrumFft fft;
  std::vector<double> samples(CSpectrumFft::kSize, 0.0);
  samples[10] = std::nan("");
  auto out = Filled(-3);
  fft.Power(samples.data(), 37, 817, 20.0, 1, out);
  // One NaN spreads to every bin of the transform, and converting NaN to an integer is undefined,
  // so the result must be caught before it is scaled.
  EXPECT_EQ(out[400], 0);
}

}  // namespace
