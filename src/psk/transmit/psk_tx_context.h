#pragma once

// What the PSK modulator reads from the rest of the program, and the two
// ways it talks back. The signal-processing thread fills a context from the
// document and settings before each block.

inline constexpr int kTxModeQpsk = 0;
inline constexpr int kTxModeBpsk = 1;
inline constexpr int kTxModeMorse = 2;  // the carrier keyed on and off

struct PskTxContext {
  int transmitState = 0;  // 0 receive, 1 transmit
  int pskMode = kTxModeBpsk;
  bool lowerSideband = false;  // QPSK quarter turns run the other way
  bool demoMode = true;
  int transmitFrequency = 1000;  // Hz
  double demoSignalAmplitude = 2369.0;
};

// The modulator asks for the next characters once per block while
// transmitting; the Win32 layer posts message 2025 to the transmit pane.
class PskTransmitRequests {
 public:
  virtual void RequestNextCharacters() = 0;

 protected:
  ~PskTransmitRequests() = default;
};

// Character codes a source hands the modulator besides 0..255.
inline constexpr int kTxCarrierOff = -1;     // nothing to send: carrier off
inline constexpr int kTxSteadyCarrier = -2;  // send an unmodulated carrier
inline constexpr int kTxIdle = -3;           // nothing waiting: keep idling

// Supplies the characters to send while the transmit state is 1.
class PskCharacterSource {
 public:
  // The next character (0..255; larger codes are taken modulo 256) or one of
  // kTxCarrierOff, kTxSteadyCarrier, kTxIdle.
  virtual int NextCharacter() = 0;

 protected:
  ~PskCharacterSource() = default;
};
