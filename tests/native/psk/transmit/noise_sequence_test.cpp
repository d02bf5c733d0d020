// The demo noise must be the same in every build: these are the generator's
// first draws, checked natively and in the Windows build under Wine.

#include "psk/transmit/noise_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

TEST(PortableRandom, FirstDrawsFromSeedZero) {
  constexpr std::array<uint32_t, 8> kExpected = {0xe823a24eu, 0x7a7ecbd9u, 0x89fd6c06u, 0xae646aa8u,
                                                 0xcd3cf945u, 0x6204b303u, 0x198c8585u, 0x49fce611u};
  PseudoRandom random(0);
  for (uint32_t expected : kExpected) EXPECT_EQ(random.Next32(), expected);
}

TEST(PortableRandom, FifteenBitDrawsFromSeedZero) {
  constexpr std::array<int, 16> kExpected = {29713, 15679, 17662, 22322, 26270, 12546, 3270, 9470,
                                             26868, 2582,  30522, 9117,  29138, 24180, 29351, 9406};
  PseudoRandom random(0);
  for (int expected : kExpected) EXPECT_EQ(random.Next15(), expected);
}

TEST(PortableRandom, LaterDrawsAndOtherSeeds) {
  PseudoRandom random(0);
  for (int i = 0; i < 1000; ++i) random.Next32();
  EXPECT_EQ(random.Next32(), 0x45e7be54u);
  random.Seed(0x0123456789ABCDEFULL);
  constexpr std::array<uint32_t, 4> kExpected = {0x31734986u, 0xa130675au, 0xf38e7712u, 0x47f2b5f6u};
  for (uint32_t expected : kExpected) EXPECT_EQ(random.Next32(), expected);
}

// The logarithm may differ in its last bit between runtimes; the draws
// behind each value may not.
TEST(PortableNoise, FirstNoiseSamplesFromSeedZero) {
  constexpr std::array<double, 8> kExpected = {-2141.7100352146872, 113.19514759058833,
                                               -993.2815616549874,  -4613.6899130920146,
                                               -2912.947445841733,  1130.6767636087243,
                                               1325.4146383976883,  698.76494471822309};
  std::vector<double> samples(kExpected.size(), 0.0);
  GaussianNoiseSource noise(0);
  noise.Add(samples, 2369.0);
  for (std::size_t i = 0; i < kExpected.size(); ++i) {
    EXPECT_NEAR(samples[i], kExpected[i], 1e-9) << "sample " << i;
  }
}

}  // namespace
