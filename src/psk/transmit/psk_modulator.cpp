/*
 * Generates the signal sample by sample and, at each symbol boundary, asks the current mode's
 * encoder for the next phase change. SetUp has to run before Generate, because it builds the shape
 * tables and points the two active shapes at them. When the symbol clock runs out, NextSymbol
 * picks an encoder, which draws a new character only once the previous one is used up, and
 * StartSymbol turns the symbol into two shapes and a carrier state. The encoders keep their place
 * in members, so a character can span many Generate calls.
 */
#include "psk/transmit/psk_modulator.h"

#include "psk/codes/psk_code_tables.h"
#include "psk/transmit/morse_code.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSymbolPeriod = 0.032;  // seconds, 31.25 symbols per second
constexpr double kSoundCardAmplitude = 23000.0;
constexpr char kDemoTextEnd = '\r';
constexpr int kCharacterMask = 0xFF;
constexpr uint16_t kTopBit = 0x8000;
constexpr uint16_t kEncoderRegisterMask = 0x1F;

// Morse keyer states and timing, in symbols.
constexpr int kMorseIdle = 0;
constexpr int kMorseKeyDown = 1;
constexpr int kMorseKeyUp = 2;
constexpr int kDotSymbols = 2;
constexpr int kDashSymbols = 6;
constexpr int kCharacterGapSymbols = 3;
constexpr int kElementBitsShift = 16 - kMorseElementBits;

}  // namespace

void CPskModulator::SetUp(int sampleRate, int frequency, const PskTxContext& context,
                          std::string_view demoText) {
  m_sampleRate = sampleRate;
  m_phaseStep = kTwoPi * frequency / m_sampleRate;
  m_mode = context.pskMode;
  m_samplePeriod = 1.0 / m_sampleRate;
  m_phase = 0.0;
  m_symbolClock = 0.0;
  m_sampleIndex = 0;
  m_symbolPeriod = kSymbolPeriod;
  m_previousSymbol = kTxSymbolCarrierOff;
  m_separatorOwed = true;
  m_morseState = kMorseIdle;
  m_morseCount = 0;
  m_morseWord = 0;
  // Build comes before the Table calls: it refills the tables and may move them, which would leave
  // earlier pointers dangling.
  m_shapes.Build(sampleRate);
  m_shapeA = m_shapes.Table(TxShape::kZero);
  m_shapeB = m_shapes.Table(TxShape::kZero);
  m_shapeState = kTxCarrierStateOff;
  m_varicode = 0;
  m_dataRegister = 0;
  m_demoText = demoText;
  m_demoPosition = 0;
}

void CPskModulator::Generate(std::span<double> samples, const PskTxContext& context) {
  // Morse, once entered, stays until the next SetUp, whatever the context says. The other modes
  // follow the context from block to block.
  if (m_mode != kTxModeMorse) {
    m_mode = context.pskMode;
  }
  if (context.demoMode) {
    m_phaseStep = kTwoPi * context.transmitFrequency / m_sampleRate;
    m_amplitude = context.demoSignalAmplitude;
  } else {
    m_amplitude = kSoundCardAmplitude;
  }
  if (context.transmitState >= 1 && m_requests != nullptr) {
    m_requests->RequestNextCharacters();
  }
  // A symbol never outlasts the shape tables; the guard only matters if
  // rounding ever stretched one by a sample.
  const int lastIndex = m_shapes.Length() - 1;
  for (double& sample : samples) {
    m_phase += m_phaseStep;
    const int i = std::min(m_sampleIndex, lastIndex);
    const double shapeA = m_shapeA[i];
    const double shapeB = m_shapeB[i];
    // With the carrier off both shapes are zero: no sine and cosine to take
    // (the demo test signal is off all the time).
    sample = shapeA == 0.0 && shapeB == 0.0
                 ? 0.0
                 : (std::sin(m_phase) * shapeA + std::cos(m_phase) * shapeB) * m_amplitude;
    ++m_sampleIndex;
    m_symbolClock += m_samplePeriod;
    if (m_symbolClock >= m_symbolPeriod) {
      // Carrying the remainder over keeps the average symbol length exact. At 11025 Hz a symbol is
      // 352.8 samples, so most last 353 and about one in five 352; resetting the clock to 0 would
      // make them all 353.
      m_symbolClock -= m_symbolPeriod;
      m_sampleIndex = 0;
      // Dropping whole turns keeps the phase small, and so precise, without a jump in the carrier.
      m_phase = std::fmod(m_phase, kTwoPi);
      StartSymbol(NextSymbol(context));
    }
  }
}

// The current carrier state selects the shapes together with the symbol: a half turn from state 0
// makes both levels fall and leads to state 2. The new shapes apply from the next sample on.
void CPskModulator::StartSymbol(int symbol) {
  const TxTransition& transition = TxTransitionFor(symbol, m_shapeState);
  m_shapeA = m_shapes.Table(transition.a);
  m_shapeB = m_shapes.Table(transition.b);
  m_shapeState = transition.nextState;
}

int CPskModulator::NextSymbol(const PskTxContext& context) {
  switch (m_mode) {
    case kTxModeQpsk: {
      int symbol = EncodeQpsk(context);
      if (context.lowerSideband && symbol == kTxSymbolQuarterForward) {
        symbol = kTxSymbolQuarterBack;
      } else if (context.lowerSideband && symbol == kTxSymbolQuarterBack) {
        symbol = kTxSymbolQuarterForward;
      }
      return symbol;
    }
    case kTxModeMorse:
      return EncodeMorse(context);
    default:
      return EncodeBpsk(context);
  }
}

int CPskModulator::NextCharacter(const PskTxContext& context) {
  if (context.transmitState == 0) {
    return kTxCarrierOff;
  }
  return m_characterSource != nullptr ? m_characterSource->NextCharacter() : kTxIdle;
}

char CPskModulator::ReadDemoText() {
  // An empty text gives a carriage return on every call.
  if (m_demoPosition >= m_demoText.size()) {
    m_demoPosition = 0;
    return kDemoTextEnd;
  }
  return m_demoText[m_demoPosition++];
}

// Sends the varicode word from its top bit, 1 as no change and 0 as a half turn, until only zeros
// remain. Two half turns then separate characters: the owed separator, and the symbol sent by the
// call that fetches the next character. A word of 0xA000 gives no change, half turn, no change,
// then those two.
int CPskModulator::EncodeBpsk(const PskTxContext& context) {
  int symbol = m_previousSymbol;
  if (m_varicode != 0) {
    symbol = (m_varicode & kTopBit) != 0 ? kTxSymbolNoChange : kTxSymbolHalfTurn;
    m_varicode = static_cast<uint16_t>(m_varicode << 1);
    if (m_varicode == 0) {
      m_separatorOwed = true;
    }
  } else if (m_separatorOwed) {
    m_separatorOwed = false;
    symbol = kTxSymbolHalfTurn;
  } else {
    const int c = NextCharacter(context);
    if (c >= 0) {
      m_varicode = VaricodeTable()[c & kCharacterMask];
      symbol = kTxSymbolHalfTurn;
    } else if (c == kTxIdle) {
      symbol = kTxSymbolHalfTurn;
    } else if (c == kTxSteadyCarrier) {
      symbol = kTxSymbolCarrierOn;
    } else if (c == kTxCarrierOff) {
      symbol = kTxSymbolCarrierOff;
    }
  }
  m_previousSymbol = symbol;
  return symbol;
}

int CPskModulator::EncodeQpsk(const PskTxContext& context) {
  // The symbol comes from the register before this call's bit enters, so a bit first affects the
  // output one symbol later.
  int symbol = ConvolutionalCodeTable()[m_dataRegister & kEncoderRegisterMask];
  // The shift brings in a 0, which stands unless a 1 is set below. Separators, idling and the call
  // that fetches a character thus feed zeros to the code.
  m_dataRegister = static_cast<uint16_t>(m_dataRegister << 1);
  if (m_varicode != 0) {
    if ((m_varicode & kTopBit) != 0) {
      m_dataRegister |= 1;
    }
    m_varicode = static_cast<uint16_t>(m_varicode << 1);
    if (m_varicode == 0) {
      m_separatorOwed = true;
    }
  } else if (m_separatorOwed) {
    m_separatorOwed = false;
  } else {
    const int c = NextCharacter(context);
    if (c >= 0) {
      m_varicode = VaricodeTable()[c & kCharacterMask];
    } else if (c == kTxSteadyCarrier) {
      symbol = kTxSymbolCarrierOn;
    } else if (c == kTxCarrierOff) {
      symbol = kTxSymbolCarrierOff;
    }
  }
  return symbol;
}

// Runs a small state machine, one step per symbol. A dot is 2 symbols on and 2 off, a dash 6 on
// and 2 off. The end mark adds 4 off, its own symbol and the 3 counted, so characters are 6
// symbols apart, or three dots. A space has two end marks and adds 8, making 14, or seven dots.
int CPskModulator::EncodeMorse(const PskTxContext& context) {
  int symbol = m_previousSymbol;
  // A new character is drawn only when the word is used up and the last gap is over. Idling sends
  // no carrier here, unlike in the PSK modes.
  if (m_morseWord == 0 && m_morseState == kMorseIdle) {
    const int c = NextCharacter(context);
    if (c < 0) {
      return c == kTxSteadyCarrier ? kTxSymbolCarrierOn : kTxSymbolCarrierOff;
    }
    m_morseWord = MorseCodeWord(c & kCharacterMask);
  }
  switch (m_morseState) {
    case kMorseIdle: {
      const int element = m_morseWord >> kElementBitsShift;
      if (element == kMorseDot || element == kMorseDash) {
        m_morseState = kMorseKeyDown;
        m_morseCount = element == kMorseDot ? kDotSymbols : kDashSymbols;
        symbol = kTxSymbolCarrierOn;
      } else if (element == kMorseEnd) {
        m_morseState = kMorseKeyUp;
        m_morseCount = kCharacterGapSymbols;
        symbol = kTxSymbolCarrierOff;
      } else {
        // A character without Morse code has the word 0: it costs one symbol of silence, and the
        // next call draws another.
        symbol = kTxSymbolCarrierOff;
      }
      m_morseWord = static_cast<uint16_t>(m_morseWord << kMorseElementBits);
      break;
    }
    case kMorseKeyDown:
      if (--m_morseCount > 0) {
        symbol = kTxSymbolNoChange;
      } else {
        m_morseCount = 1;
        m_morseState = kMorseKeyUp;
        symbol = kTxSymbolCarrierOff;
      }
      break;
    default:
      // The symbol stays the carrier-off one stored on entering this state, so the gap is silent.
      if (--m_morseCount <= 0) {
        m_morseState = kMorseIdle;
      }
      break;
  }
  m_previousSymbol = symbol;
  return symbol;
}
