#include "psk/transmit/psk_modulator.h"

#include "psk/codes/psk_code_tables.h"
#include "psk/runtime/working_sample_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <deque>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSampleRate = 11025;
constexpr int kFrequency = 1000;
constexpr std::size_t kBlock = 4096;

// Hands out a scripted list of characters, then a fixed code; counts the
// symbols asked for before each request.
class ScriptedSource : public PskCharacterSource {
 public:
  ScriptedSource(std::vector<int> script, int after) : m_script(script.begin(), script.end()), m_after(after) {}
  int NextCharacter() override {
    ++m_calls;
    if (m_script.empty()) return m_after;
    const int c = m_script.front();
    m_script.pop_front();
    return c;
  }
  int Calls() const { return m_calls; }
  void SetAfter(int after) { m_after = after; }

 private:
  std::deque<int> m_script;
  int m_after;
  int m_calls = 0;
};

class CountingRequests : public PskTransmitRequests {
 public:
  void RequestNextCharacters() override { ++count; }
  int count = 0;
};

PskTxContext Transmitting(int mode, bool lowerSideband = false) {
  PskTxContext context;
  context.transmitState = 1;
  context.pskMode = mode;
  context.lowerSideband = lowerSideband;
  return context;
}

std::vector<int> Symbols(CPskModulator& modulator, const PskTxContext& context, std::size_t count) {
  std::vector<int> symbols;
  for (std::size_t i = 0; i < count; ++i) symbols.push_back(modulator.NextSymbol(context));
  return symbols;
}

// ---- BPSK -------------------------------------------------------------

TEST(BpskEncoder, SendsEAsTwoUnchangedSymbolsBetweenHalfTurns) {
  const PskTxContext context = Transmitting(kTxModeBpsk);
  ScriptedSource source({'e'}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  // The owed separator after set-up, then the fetch of "e", its code 11,
  // the separator it owes, and the next fetch (nothing waiting).
  EXPECT_EQ(Symbols(modulator, context, 6), (std::vector<int>{2, 2, 0, 0, 2, 2}));
  EXPECT_EQ(source.Calls(), 2);
}

struct BpskCharacterCase {
  int character;
  std::string_view bits;
};

class BpskCharacter : public testing::TestWithParam<BpskCharacterCase> {};

TEST_P(BpskCharacter, SendsItsCodeThenTwoHalfTurns) {
  const BpskCharacterCase& c = GetParam();
  const PskTxContext context = Transmitting(kTxModeBpsk);
  ScriptedSource source({c.character}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  std::vector<int> expected = {2, 2};  // separator, fetch
  for (char bit : c.bits) expected.push_back(bit == '1' ? 0 : 2);
  expected.push_back(2);  // the owed separator
  expected.push_back(2);  // idle
  EXPECT_EQ(Symbols(modulator, context, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Characters, BpskCharacter,
                         testing::Values(BpskCharacterCase{' ', "1"}, BpskCharacterCase{'a', "1011"},
                                         BpskCharacterCase{0, "1010101011"},
                                         BpskCharacterCase{128, "1110111101"},
                                         BpskCharacterCase{232, "101010101011"},
                                         // codes are taken modulo 256
                                         BpskCharacterCase{256 + 'e', "11"}));

struct SourceCodeCase {
  int code;
  int symbol;
};

class BpskSourceCode : public testing::TestWithParam<SourceCodeCase> {};

TEST_P(BpskSourceCode, ChoosesTheSymbol) {
  const PskTxContext context = Transmitting(kTxModeBpsk);
  // Prime the previous symbol with a steady carrier (5), then the code.
  ScriptedSource source({kTxSteadyCarrier, GetParam().code}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  EXPECT_EQ(Symbols(modulator, context, 3), (std::vector<int>{2, 5, GetParam().symbol}));
}

INSTANTIATE_TEST_SUITE_P(Codes, BpskSourceCode,
                         testing::Values(SourceCodeCase{kTxCarrierOff, 4},
                                         SourceCodeCase{kTxSteadyCarrier, 5},
                                         SourceCodeCase{kTxIdle, 2},
                                         SourceCodeCase{-7, 5}));  // repeats the previous

TEST(CharacterSource, GivesCarrierOffWhileReceiving) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.transmitState = 0;
  ScriptedSource source({'e'}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  EXPECT_EQ(Symbols(modulator, context, 3), (std::vector<int>{2, 4, 4}));
  EXPECT_EQ(source.Calls(), 0);
}

TEST(CharacterSource, IdlesWithoutASourceWhileTransmitting) {
  const PskTxContext context = Transmitting(kTxModeBpsk);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  EXPECT_EQ(modulator.NextCharacter(context), kTxIdle);
}

// ---- QPSK -------------------------------------------------------------

struct QpskCase {
  bool lowerSideband;
  std::vector<int> symbols;
};

class QpskEncoder : public testing::TestWithParam<QpskCase> {};

// "e" enters the encoder as the data bits 1, 1, 0, 0 one symbol after its
// fetch; the symbols are the code table entries of the shifting register.
TEST_P(QpskEncoder, SendsEThroughTheConvolutionalCode) {
  const PskTxContext context = Transmitting(kTxModeQpsk, GetParam().lowerSideband);
  ScriptedSource source({'e'}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  EXPECT_EQ(Symbols(modulator, context, GetParam().symbols.size()), GetParam().symbols);
}

INSTANTIATE_TEST_SUITE_P(
    Sidebands, QpskEncoder,
    testing::Values(QpskCase{false, {2, 2, 2, 1, 0, 2, 1, 3, 1, 2, 2}},
                    QpskCase{true, {2, 2, 2, 3, 0, 2, 3, 1, 3, 2, 2}}));

TEST(QpskEncoder, MatchesTheCodeTableForAnyText) {
  const PskTxContext context = Transmitting(kTxModeQpsk);
  const std::string text = "CQ de K1ABC \xD8";
  std::vector<int> script(text.begin(), text.end());
  for (int& c : script) c &= 0xFF;
  ScriptedSource source(script, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);

  // The data bits: after the first separator, each character's code and one
  // zero, with a fetch symbol (a zero) before each character.
  std::vector<int> bits = {0, 0};  // separator step, first fetch step
  for (int c : script) {
    const VaricodeBits code = VaricodeOf(static_cast<uint8_t>(c));
    for (int b = code.length - 1; b >= 0; --b) bits.push_back((code.value >> b) & 1);
    bits.push_back(0);  // separator
    bits.push_back(0);  // next fetch
  }
  // Each bit enters the register one symbol after it is taken.
  unsigned reg = 0;
  std::vector<int> expected;
  for (int bit : bits) {
    expected.push_back(ConvolutionalCodeTable()[reg & 0x1F]);
    reg = (reg << 1) | static_cast<unsigned>(bit);
  }
  EXPECT_EQ(Symbols(modulator, context, expected.size()), expected);
}

TEST(QpskEncoder, SwitchesTheCarrierOnAndOff) {
  const PskTxContext context = Transmitting(kTxModeQpsk);
  ScriptedSource source({kTxSteadyCarrier, kTxCarrierOff, kTxIdle}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  EXPECT_EQ(Symbols(modulator, context, 4), (std::vector<int>{2, 5, 4, 2}));
}

// ---- Morse ------------------------------------------------------------

// The symbols a character keys: per element 5 (on), then 0 to hold it for
// 2 (dot) or 6 (dash) symbols, then 4 4; four 4s for the character's end.
std::vector<int> MorseSymbols(std::string_view elements) {
  std::vector<int> symbols;
  for (char e : elements) {
    symbols.push_back(5);
    for (int i = 1; i < (e == '.' ? 2 : 6); ++i) symbols.push_back(0);
    symbols.insert(symbols.end(), {4, 4});
  }
  symbols.insert(symbols.end(), {4, 4, 4, 4});
  return symbols;
}

struct MorseCase {
  int character;
  std::vector<int> symbols;
};

class MorseKeyer : public testing::TestWithParam<MorseCase> {};

TEST_P(MorseKeyer, KeysTheCharacterThenAsksForTheNext) {
  const PskTxContext context = Transmitting(kTxModeMorse);
  ScriptedSource source({GetParam().character}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  EXPECT_EQ(Symbols(modulator, context, GetParam().symbols.size()), GetParam().symbols);
  EXPECT_EQ(source.Calls(), 1);
  EXPECT_EQ(modulator.NextSymbol(context), 4);  // the next fetch: idle keys nothing
  EXPECT_EQ(source.Calls(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, MorseKeyer,
    testing::Values(MorseCase{'E', {5, 0, 4, 4, 4, 4, 4, 4}},
                    MorseCase{'T', {5, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}},
                    MorseCase{'e', MorseSymbols(".")}, MorseCase{'A', MorseSymbols(".-")},
                    MorseCase{'0', MorseSymbols("-----")}, MorseCase{'?', MorseSymbols("..--..")},
                    MorseCase{' ', std::vector<int>(8, 4)},
                    MorseCase{'#', {4}}));  // no code: one symbol off

TEST(MorseKeyer, AnswersSourceCodesAtOnce) {
  const PskTxContext context = Transmitting(kTxModeMorse);
  ScriptedSource source({kTxSteadyCarrier, kTxCarrierOff, kTxIdle, '#'}, kTxIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  // Each negative code answers at once with 5 or 4; "#" has no code word
  // and keys one symbol off.
  EXPECT_EQ(Symbols(modulator, context, 4), (std::vector<int>{5, 4, 4, 4}));
  EXPECT_EQ(source.Calls(), 4);
}

TEST(Modulator, MorseModeStaysForTheLifeOfTheObject) {
  PskTxContext context = Transmitting(kTxModeMorse);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  context.pskMode = kTxModeBpsk;
  std::vector<double> block(kBlock);
  modulator.Generate(block, context);
  EXPECT_EQ(modulator.Mode(), kTxModeMorse);
}

TEST(Modulator, OtherModesFollowTheSettingsEachBlock) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  std::vector<double> block(kBlock);
  context.pskMode = kTxModeQpsk;
  modulator.Generate(block, context);
  EXPECT_EQ(modulator.Mode(), kTxModeQpsk);
  context.pskMode = kTxModeMorse;
  modulator.Generate(block, context);
  EXPECT_EQ(modulator.Mode(), kTxModeMorse);
}

// ---- Demo text --------------------------------------------------------

TEST(DemoText, ReturnsTheTextThenCarriageReturnThenTheTextAgain) {
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, PskTxContext{});
  std::string read;
  for (std::size_t i = 0; i < 2 * (kPskDemoText.size() + 1); ++i) read += modulator.ReadDemoText();
  const std::string once = std::string(kPskDemoText) + '\r';
  EXPECT_EQ(kPskDemoText.size(), 53u);
  EXPECT_EQ(read, once + once);
}

// ---- Samples ----------------------------------------------------------

// Fills blocks one after another and keeps them end to end.
std::vector<double> GenerateBlocks(CPskModulator& modulator, const PskTxContext& context, int blocks) {
  std::vector<double> out;
  std::vector<double> block(kBlock);
  for (int b = 0; b < blocks; ++b) {
    modulator.Generate(block, context);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

TEST(ModulatorOutput, PostsOneRequestPerBlockWhileTransmitting) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  CountingRequests requests;
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetTransmitRequests(&requests);
  GenerateBlocks(modulator, context, 3);
  EXPECT_EQ(requests.count, 3);
  context.transmitState = 0;
  GenerateBlocks(modulator, context, 2);
  EXPECT_EQ(requests.count, 3);
}

// Set-up leaves the carrier off and owes one half turn, so the first symbol
// switches the carrier on; while receiving the source then turns it off, and
// the test signal stays silent.
TEST(ModulatorOutput, ReceivingGivesOneSymbolOfCarrierThenSilence) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.transmitState = 0;
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  const std::vector<double> out = GenerateBlocks(modulator, context, 2);
  const std::size_t symbol = static_cast<std::size_t>(modulator.ShapeLength()) - 1;
  for (std::size_t n = 0; n < symbol; ++n) ASSERT_EQ(out[n], 0.0) << "sample " << n;
  double loudest = 0.0;
  for (std::size_t n = symbol; n < 2 * symbol; ++n) loudest = std::max(loudest, std::fabs(out[n]));
  EXPECT_GT(loudest, 2369.0);
  for (std::size_t n = 3 * symbol + 2; n < out.size(); ++n) ASSERT_EQ(out[n], 0.0) << "sample " << n;
  EXPECT_EQ(modulator.CarrierState(), kTxCarrierStateOff);
}


// A steady carrier at state 0 is amplitude x (sin + cos) of the running
// phase. When the source switches the carrier off it falls on a cosine over
// the first half of a symbol, then stays silent.
TEST(ModulatorOutput, CarrierOffFallsOverHalfASymbol) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.demoMode = false;
  ScriptedSource source({}, kTxSteadyCarrier);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  std::vector<double> out = GenerateBlocks(modulator, context, 2);
  source.SetAfter(kTxCarrierOff);
  const std::vector<double> falling = GenerateBlocks(modulator, context, 1);
  out.insert(out.end(), falling.begin(), falling.end());

  const double amplitude = 23000.0;
  const double step = 2.0 * std::numbers::pi * kFrequency / kSampleRate;
  auto carrier = [&](std::size_t n) {
    const double phase = step * static_cast<double>(n + 1);
    return amplitude * (std::sin(phase) + std::cos(phase));
  };
  const int length = modulator.ShapeLength();
  const int half = length / 2;
  // The last nonzero sample marks the end of the fall.
  std::size_t silentFrom = out.size();
  while (silentFrom > 0 && out[silentFrom - 1] == 0.0) --silentFrom;
  ASSERT_LT(silentFrom, out.size());
  const std::size_t fallStart = silentFrom - half;
  ASSERT_GT(fallStart, 2 * kBlock);
  // The carrier is steady up to the fall's start in the last block ...
  for (std::size_t n = kBlock; n < fallStart; ++n) {
    ASSERT_NEAR(out[n], carrier(n), 1e-6 * amplitude) << "sample " << n;
  }
  // ... falls along the first half of a cosine ...
  for (int i = 0; i < half; ++i) {
    const double envelope = std::cos(std::numbers::pi * i / length);
    ASSERT_NEAR(out[fallStart + i], carrier(fallStart + i) * envelope, 1e-6 * amplitude) << "i " << i;
  }
  // ... and stays off.
  EXPECT_EQ(modulator.CarrierState(), kTxCarrierStateOff);
}

int ZeroCrossings(const std::vector<double>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t n = from + 1; n < to; ++n) {
    crossings += (samples[n - 1] < 0.0) != (samples[n] < 0.0) ? 1 : 0;
  }
  return crossings;
}

struct FrequencyFollowCase {
  bool demoMode;
  int secondFrequency;
  int expectedFrequency;
};

class FrequencyFollow : public testing::TestWithParam<FrequencyFollowCase> {};

TEST_P(FrequencyFollow, DemoModeTakesTheNewFrequencyAtTheNextBlock) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.demoMode = GetParam().demoMode;
  context.transmitFrequency = kFrequency;
  ScriptedSource source({}, kTxSteadyCarrier);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  GenerateBlocks(modulator, context, 1);
  context.transmitFrequency = GetParam().secondFrequency;
  const std::vector<double> block = GenerateBlocks(modulator, context, 1);
  // Two zero crossings per cycle over the whole block.
  const double seconds = static_cast<double>(kBlock) / kSampleRate;
  const double measured = ZeroCrossings(block, 0, block.size()) / (2.0 * seconds);
  EXPECT_NEAR(measured, GetParam().expectedFrequency, 4.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, FrequencyFollow,
                         testing::Values(FrequencyFollowCase{true, 1500, 1500},
                                         FrequencyFollowCase{false, 1500, kFrequency}));

struct AmplitudeCase {
  bool demoMode;
  double demoAmplitude;
  double expectedRms;  // the carrier A sin + B cos at state 0 has the RMS of one level
};

class CarrierAmplitude : public testing::TestWithParam<AmplitudeCase> {};

TEST_P(CarrierAmplitude, ComesFromDemoSettingsOrTheSoundCardLevel) {
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.demoMode = GetParam().demoMode;
  context.demoSignalAmplitude = GetParam().demoAmplitude;
  ScriptedSource source({}, kTxSteadyCarrier);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&source);
  const std::vector<double> out = GenerateBlocks(modulator, context, 2);
  double squares = 0.0;
  for (std::size_t n = kBlock; n < out.size(); ++n) squares += out[n] * out[n];
  const double rms = std::sqrt(squares / kBlock);
  EXPECT_NEAR(rms, GetParam().expectedRms, 0.005 * GetParam().expectedRms);
}

INSTANTIATE_TEST_SUITE_P(Levels, CarrierAmplitude,
                         testing::Values(AmplitudeCase{true, 2369.0, 2369.0},
                                         AmplitudeCase{true, 500.0, 500.0},
                                         AmplitudeCase{false, 2369.0, 23000.0}));

// ---- Shapes across the clock adjustment --------------------------------

struct ClockCase {
  int clockAdjustPpm;
  int sampleRate;
  int shapeLength;
};

class ClockAdjust : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockAdjust, GivesTheSampleRateAndShapeLength) {
  const ClockCase& c = GetParam();
  EXPECT_EQ(WorkingSampleRate(kNominalSampleRate, c.clockAdjustPpm), c.sampleRate);
  EXPECT_EQ(TxShapeLength(c.sampleRate), c.shapeLength);
}

// Symbols never run past the shape tables: an idle signal (a half turn every
// symbol) keeps crossing zero once per symbol, halfway through it.
TEST_P(ClockAdjust, IdleSignalHasOneHalfTurnPerSymbol) {
  const ClockCase& c = GetParam();
  PskTxContext context = Transmitting(kTxModeBpsk);
  context.transmitFrequency = 0;  // the bare envelope: sin 0 x A + cos 0 x B
  CPskModulator modulator;
  modulator.SetUp(c.sampleRate, 0, context);
  const int blocks = 4;
  const std::vector<double> out = GenerateBlocks(modulator, context, blocks);
  EXPECT_EQ(modulator.ShapeLength(), c.shapeLength);
  // From the second block on the carrier is long since on.
  const double seconds = static_cast<double>(out.size() - kBlock) / c.sampleRate;
  EXPECT_NEAR(ZeroCrossings(out, kBlock, out.size()), seconds / 0.032, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClockAdjust,
                         testing::Values(ClockCase{0, 11025, 353}, ClockCase{100, 11024, 353},
                                         ClockCase{90, 11025, 353}, ClockCase{-90, 11025, 353},
                                         ClockCase{-100, 11026, 353},
                                         ClockCase{-5000, 11080, 355},
                                         ClockCase{5000, 10970, 352}));

}  // namespace
