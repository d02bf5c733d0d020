#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>

// What the PSK receiver reads from and leaves for the rest of the program.
// The signal-processing thread fills the settings before each block; the
// console and the display read the results.

using IqSample = std::complex<double>;  // real part I, imaginary part Q

inline constexpr int kPskModeQpsk = 0;
inline constexpr int kPskModeBpsk = 1;
inline constexpr int kPskModeMorse = 2;  // carrier keying only, nothing decoded

inline constexpr std::size_t kSyncHistogramBins = 20;
inline constexpr std::size_t kSyncHistorySamples = 250;

// Receives each decoded character while the squelch is open.
class PskCharacterSink {
 public:
  virtual void OnPskCharacter(uint8_t character) = 0;

 protected:
  ~PskCharacterSink() = default;
};

struct PskRxSettings {
  int pskMode = kPskModeBpsk;
  bool mlDetector = true;
  bool lowerSideband = false;  // QPSK quarter turns run the other way
  int squelchThreshold = 25;
};

struct PskRxContext {
  PskRxSettings settings;

  // Written by the demodulator.
  int signalQuality = 0;
  bool squelchOpen = false;
  std::array<int, kSyncHistogramBins> syncHistogram{};
  // The bit-filter outputs of the latest block from its first symbol instant.
  std::array<IqSample, kSyncHistorySamples> syncHistory{};

  PskCharacterSink* characterSink = nullptr;  // not owned; may be null
};
