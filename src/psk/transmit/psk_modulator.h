#pragma once

// PSK31 audio: a carrier at the transmit frequency whose phase may change
// every 32 ms, each change shaped by a raised cosine. Characters go out as
// varicode, in BPSK directly or in QPSK through the convolutional code, or
// key the carrier on and off in Morse code. The same object serves as the
// transmit source and, in demo mode, as the receive test signal.

#include "psk/transmit/psk_tx_context.h"
#include "psk/transmit/psk_tx_shapes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view kPskDemoText =
    "Tessel DemoMode--abcdefghijklmnopqrstuvwxyz0123456789";

class CPskModulator {
 public:
  CPskModulator() = default;
  virtual ~CPskModulator() = default;

  // Starts with the carrier off at the given sample rate and frequency (Hz);
  // the mode comes from the context.
  void SetUp(int sampleRate, int frequency, const PskTxContext& context,
             std::string_view demoText = kPskDemoText);

  // Neither is owned; either may be null. Without a source the modulator
  // idles while transmitting.
  void SetCharacterSource(PskCharacterSource* source) { m_characterSource = source; }
  void SetTransmitRequests(PskTransmitRequests* requests) { m_requests = requests; }

  // Fills the samples with the next stretch of signal. While the context's
  // transmit state is 1 it first asks for the next characters.
  void Generate(std::span<double> samples, const PskTxContext& context);

  // The next character to send: kTxCarrierOff while receiving, otherwise
  // what the character source gives (kTxIdle without one).
  int NextCharacter(const PskTxContext& context);

  // The next character of the demo text; after the last one a carriage
  // return, then the text again.
  char ReadDemoText();

  // The symbol for the next 32 ms from the encoder of the current mode, with
  // the quarter turns exchanged in lower-sideband QPSK. Generate calls it at
  // every symbol boundary; public so the symbol stream can be examined.
  int NextSymbol(const PskTxContext& context);

  int Mode() const { return m_mode; }
  int CarrierState() const { return m_shapeState; }
  int ShapeLength() const { return m_shapes.Length(); }

 private:
  int EncodeBpsk(const PskTxContext& context);
  int EncodeQpsk(const PskTxContext& context);
  int EncodeMorse(const PskTxContext& context);
  void StartSymbol(int symbol);

  std::string m_demoText;
  std::size_t m_demoPosition = 0;
  PskCharacterSource* m_characterSource = nullptr;
  PskTransmitRequests* m_requests = nullptr;

  double m_sampleRate = 0.0;
  double m_phase = 0.0;
  int m_sampleIndex = 0;
  double m_amplitude = 0.0;
  double m_samplePeriod = 0.0;
  double m_symbolClock = 0.0;
  double m_symbolPeriod = 0.0;
  double m_phaseStep = 0.0;
  uint16_t m_varicode = 0;
  uint16_t m_dataRegister = 0;
  int m_mode = kTxModeBpsk;

  TxShapeTables m_shapes;
  const double* m_shapeA = nullptr;
  const double* m_shapeB = nullptr;
  int m_shapeState = kTxCarrierStateOff;
  int m_previousSymbol = kTxSymbolCarrierOff;
  bool m_separatorOwed = true;
  int m_morseState = 0;
  int m_morseCount = 0;
  uint16_t m_morseWord = 0;
};
