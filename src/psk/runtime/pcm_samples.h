#pragma once

// The sound card's PCM bytes and the signal chain's doubles. 16-bit samples
// are signed little-endian; 8-bit samples are offset by 128 and scaled by
// 256 to the 16-bit range. Nothing clips: callers keep within +-32767.

#include <cstdint>

// One sample of `bitsPerSample` (8 or 16) at `bytes`.
double PcmToSample(const uint8_t* bytes, int bitsPerSample);
// Stores one sample: 16 bits truncated toward zero; 8 bits the high byte of
// the value plus 32768, truncated.
void SampleToPcm(double sample, uint8_t* bytes, int bitsPerSample);
