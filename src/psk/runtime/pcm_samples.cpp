/*
 * Converts single sound samples between PCM bytes and doubles on the 16-bit scale.
 */
#include "psk/runtime/pcm_samples.h"

namespace {
constexpr int kEightBitOffset = 128;
constexpr int kEightBitScale = 256;
constexpr double kSixteenBitOffset = 32768.0;
}  // namespace

double PcmToSample(const uint8_t* bytes, int bitsPerSample) {
  // Byte 128 gives 0, byte 0 gives -32768 and byte 255 gives 32512.
  if (bitsPerSample == 8) return static_cast<double>((bytes[0] - kEightBitOffset) * kEightBitScale);
  // Going through int16_t restores the sign: bytes FF FF become -1, not 65535.
  const auto value = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
  return static_cast<double>(value);
}

void SampleToPcm(double sample, uint8_t* bytes, int bitsPerSample) {
  if (bitsPerSample == 8) {
    // The offset makes the value non-negative before the shift, so silence is stored as 128.
    const auto offset = static_cast<int32_t>(sample + kSixteenBitOffset);
    bytes[0] = static_cast<uint8_t>((offset >> 8) & 0xFF);
    return;
  }
  const auto value = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int32_t>(sample)));
  bytes[0] = static_cast<uint8_t>(value & 0xFF);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}
