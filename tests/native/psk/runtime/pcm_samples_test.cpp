/*
 * Checks, table by table, the conversion between PCM bytes and double samples in both directions,
 * for 8-bit and 16-bit formats on one common 16-bit scale.
 */
#include "psk/runtime/pcm_samples.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct ReadCase {
  int bits;
  uint8_t bytes[2];
  double sample;
};

// 8-bit bytes are unsigned around 128 and scaled by 256, so 255 gives 127 * 256 = 32512; 16-bit
// ones are signed, low byte first.
const ReadCase kReads[] = {
    {8, {128, 0}, 0.0},        {8, {255, 0}, 32512.0},     {8, {0, 0}, -32768.0},
    {8, {129, 0}, 256.0},      {16, {0x00, 0x00}, 0.0},    {16, {0xFF, 0x7F}, 32767.0},
    {16, {0x00, 0x80}, -32768.0}, {16, {0xFF, 0xFF}, -1.0}, {16, {0x34, 0x12}, 4660.0},
};

TEST(PcmSamples, BytesBecomeSamples) {
  for (const ReadCase& c : kReads) {
    EXPECT_EQ(PcmToSample(c.bytes, c.bits), c.sample) << c.bits << " bits " << int(c.bytes[0]) << " "
                                                      << int(c.bytes[1]);
  }
}

struct WriteCase {
  int bits;
  double sample;
  uint8_t low;
  uint8_t high;  // unused for 8 bits
};

// 16-bit truncates toward zero, so -1.9 becomes -1, but 8-bit rounds down to a step of 256, so
// -0.5 already gives 127.
const WriteCase kWrites[] = {
    {16, 0.0, 0x00, 0x00},     {16, 32767.0, 0xFF, 0x7F},  {16, -32767.0, 0x01, 0x80},
    {16, 1.9, 0x01, 0x00},     {16, -1.9, 0xFF, 0xFF},     {16, 4660.7, 0x34, 0x12},
    {8, 0.0, 128, 0},          {8, 32767.0, 255, 0},       {8, -32768.0, 0, 0},
    {8, 255.9, 128, 0},        {8, 256.0, 129, 0},         {8, -0.5, 127, 0},
};

TEST(PcmSamples, SamplesBecomeBytesTruncated) {
  for (const WriteCase& c : kWrites) {
    // The filler value reveals whether the second byte was touched.
    uint8_t bytes[2] = {0xAA, 0xAA};
    SampleToPcm(c.sample, bytes, c.bits);
    EXPECT_EQ(bytes[0], c.low) << c.bits << " bits " << c.sample;
    if (c.bits == 16) {
      EXPECT_EQ(bytes[1], c.high) << c.sample;
    } else {
      EXPECT_EQ(bytes[1], 0xAA) << "8-bit writes one byte";
    }
  }
}

}  // namespace
