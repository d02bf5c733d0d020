#include "psk/display/bin_frequency.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
  int from;
  int hundredths;  // the truncated intermediate, for the reader
  int expected;
};

// One bin is 11025 / 4096 Hz: t = b × 1102500 / 4096, then t / 100, plus one
// when t mod 100 exceeds 50.
constexpr Conversion kBinsToHz[] = {
    {0, 0, 0},          {1, 269, 3},          {37, 9959, 100},      {38, 10228, 102},
    {47, 12650, 126},   // exactly .50 rounds down
    {34, 9151, 92},     // .51 rounds up
    {154, 41451, 415},  {167, 44950, 449},   {427, 114933, 1149}, {816, 219638, 2196},
    {817, 219907, 2199}, {818, 220177, 2202}, {-1, -269, -2},
};

TEST(BinFrequency, HzFromBin) {
  for (const Conversion& c : kBinsToHz) EXPECT_EQ(psk::HzFromBin(c.from), c.expected) << "bin " << c.from;
}

// t = h × 409600 / 11025, rounded the same way.
constexpr Conversion kHzToBins[] = {
    {0, 0, 0},           {1, 37, 0},          {31, 1151, 12},      {179, 6650, 66},  // exactly .50 down
    {284, 10551, 106},   {100, 3715, 37},     {1000, 37151, 372},  {1500, 55727, 557},
    {2199, 81697, 817},  {2200, 81734, 817},  {-31, -1151, -11},
};

TEST(BinFrequency, BinFromHz) {
  for (const Conversion& c : kHzToBins) EXPECT_EQ(psk::BinFromHz(c.from), c.expected) << c.from << " Hz";
}

TEST(BinFrequency, TheDisplayEdgesAreTheFrequencyLimits) {
  EXPECT_EQ(psk::HzFromBin(psk::BinFromHz(100)), 100);
  EXPECT_EQ(psk::HzFromBin(psk::BinFromHz(2200)), 2199);
}

}  // namespace
