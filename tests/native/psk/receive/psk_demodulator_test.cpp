#include "psk/receive/psk_demodulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "psk/receive/input_decimator.h"
#include "psk/transmit/psk_modulator.h"
#include "psk_test_sink.h"

namespace {

constexpr int kSoundRate = 11025;
constexpr double kRate = kSoundRate / 2.0;
constexpr int kBlock = 4096;
constexpr int kDecimatedBlock = kBlock / 2;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kDecimation = 9;

// Hands the modulator whatever code it is set to: idle, steady carrier, ...
class SwitchedSource : public PskCharacterSource {
 public:
  int NextCharacter() override { return code; }
  int code = kTxIdle;
};

// Modulator and input decimator feeding a demodulator, as in the receive loop.
class Chain {
 public:
  explicit Chain(int transmitFrequency = 1000, int leadingSilence = 0) : m_block(kBlock) {
    m_tx.transmitState = 1;
    m_tx.transmitFrequency = transmitFrequency;
    m_modulator.SetUp(kSoundRate, transmitFrequency, m_tx);
    m_modulator.SetCharacterSource(&source);
    context.characterSink = &sink;
    demodulator.SetUp(kRate, kDecimatedBlock);
    m_silenceLeft = leadingSilence;
  }

  // The next block of decimated samples.
  std::span<const double> NextBlock() {
    m_modulator.Generate(m_block, m_tx);
    // Digital silence ahead of the signal shifts its symbol timing.
    for (double& x : m_block) {
      if (m_silenceLeft > 0) {
        --m_silenceLeft;
        x = 0.0;
      }
    }
    return {m_block.data(), m_decimator.Process(m_block)};
  }

  double RunBlock(int tunedFrequency = 1000, bool afc = false) {
    return demodulator.ProcessBlock(NextBlock(), context, tunedFrequency, afc);
  }

  SwitchedSource source;
  CPskDemodulator demodulator;
  PskRxContext context;
  RecordingSink sink;

 private:
  PskTxContext m_tx;
  CPskModulator m_modulator;
  InputDecimator m_decimator;
  std::vector<double> m_block;
  int m_silenceLeft = 0;
};

struct TuningCase {
  int tunedFrequency;
  int transmitFrequency;
};

class AfcOffTest : public testing::TestWithParam<TuningCase> {};

TEST_P(AfcOffTest, ReturnsTheTunedFrequency) {
  Chain chain(GetParam().transmitFrequency);
  for (int block = 0; block < 8; ++block) {
    const int tuned = GetParam().tunedFrequency + (block >= 4 ? 7 : 0);
    EXPECT_DOUBLE_EQ(chain.RunBlock(tuned, false), tuned) << "block " << block;
    EXPECT_EQ(chain.demodulator.AfcOffset(), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, AfcOffTest,
                         testing::Values(TuningCase{1000, 1000}, TuningCase{1000, 1006}, TuningCase{1500, 1497},
                                         TuningCase{733, 740}, TuningCase{2200, 2200}));

struct RetuneCase {
  bool afc;
  int newFrequency;
};

class RetuneTest : public testing::TestWithParam<RetuneCase> {};

TEST_P(RetuneTest, CarriesTheOldCorrectionUntilTheFirstDecimatedSample) {
  const RetuneCase& c = GetParam();
  Chain chain(1004);
  for (int block = 0; block < 3; ++block) {
    chain.RunBlock(1000, true);
  }
  const double oldOffset = chain.demodulator.AfcOffset();
  ASSERT_NE(oldOffset, 0.0);
  const double oldStep = kTwoPi * 1000 / kRate;
  const double newStep = kTwoPi * c.newFrequency / kRate;
  const double expectedOffset =
      c.newFrequency == 1000 ? oldOffset : (c.afc ? newStep - (oldOffset + oldStep) : 0.0);

  // 3 * 2048 samples leave the decimation count at 6: two more give no decimated sample.
  const std::vector<double> tail(kDecimation, 0.1);
  const double before = chain.demodulator.ProcessBlock(std::span(tail).first(2), chain.context, c.newFrequency, c.afc);
  EXPECT_NEAR(before, (expectedOffset + newStep) * kRate / kTwoPi, 1e-9);

  // One more sample completes a decimated sample, whose AFC step takes over.
  const double after = chain.demodulator.ProcessBlock(std::span(tail).first(1), chain.context, c.newFrequency, c.afc);
  const double offset = chain.demodulator.AfcOffset();
  EXPECT_NEAR(after, (offset + newStep) * kRate / kTwoPi, 1e-9);
  if (c.afc) {
    EXPECT_NE(offset, expectedOffset);
  } else {
    EXPECT_EQ(offset, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, RetuneTest,
                         testing::Values(RetuneCase{true, 1010}, RetuneCase{true, 995}, RetuneCase{true, 1000},
                                         RetuneCase{false, 1010}, RetuneCase{false, 1000}));

struct QualityCase {
  const char* name;
  int before;  // code sent first, long enough to settle
  int after;   // code sent from a block boundary on
  int lowestAfterOneBlock;
  int highestAfterOneBlock;
  int qualityLater;
};

void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

class SignalQualityTest : public testing::TestWithParam<QualityCase> {};

TEST_P(SignalQualityTest, FollowsTheRunsOfHalfTurnsAndSteadySymbols) {
  const QualityCase& c = GetParam();
  Chain chain;
  chain.source.code = c.before;
  for (int block = 0; block < 6; ++block) {
    chain.RunBlock();
  }
  chain.source.code = c.after;
  chain.RunBlock();
  EXPECT_GE(chain.context.signalQuality, c.lowestAfterOneBlock);
  EXPECT_LE(chain.context.signalQuality, c.highestAfterOneBlock);
  for (int block = 0; block < 5; ++block) {
    chain.RunBlock();
    if (block >= 1) {
      EXPECT_EQ(chain.context.signalQuality, c.qualityLater) << "block " << block;
      EXPECT_EQ(chain.context.squelchOpen, c.qualityLater > chain.context.settings.squelchThreshold);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalQualityTest,
    testing::Values(QualityCase{"idle", kTxIdle, kTxIdle, 75, 75, 75},
                    // A plain carrier first looks clean, then from its 22nd symbol on reads as no signal.
                    QualityCase{"idle_then_carrier", kTxIdle, kTxSteadyCarrier, 76, 100, 0},
                    // Half turns raise the quality slowly until the 22nd sets it to 75.
                    QualityCase{"carrier_then_idle", kTxSteadyCarrier, kTxIdle, 1, 74, 75},
                    QualityCase{"carrier", kTxSteadyCarrier, kTxSteadyCarrier, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class SymbolTimingTest : public testing::TestWithParam<int> {};

// Samples are fed nine at a time, one decimated sample each.
TEST_P(SymbolTimingTest, MovesTheSamplingIndexOnlyHalfASymbolAfterIt) {
  Chain chain(1000, GetParam());
  int moves = 0;
  for (int block = 0; block < 6; ++block) {
    const std::span<const double> samples = chain.NextBlock();
    for (std::size_t start = 0; start + kDecimation <= samples.size(); start += kDecimation) {
      const int sampleIndex = chain.demodulator.Timing().SampleIndex();
      const int samplingIndex = chain.demodulator.Timing().SamplingIndex();
      chain.demodulator.ProcessBlock(samples.subspan(start, kDecimation), chain.context, 1000, false);
      if (chain.demodulator.Timing().SamplingIndex() != samplingIndex) {
        ++moves;
        EXPECT_EQ(sampleIndex, (samplingIndex + 9) % 19);
        EXPECT_EQ(chain.demodulator.Timing().SamplingIndex(), chain.demodulator.Timing().PeakIndex());
      }
    }
  }
  EXPECT_GE(moves, 1);
}

// Silence ahead of the signal, in sound-card samples: shifts the symbol phase.
INSTANTIATE_TEST_SUITE_P(Delays, SymbolTimingTest, testing::Values(60, 120, 170, 230, 300));

TEST(SyncHistoryTest, HoldsTheBitFilterOutputsAfterTheFirstSymbolOfTheBlock) {
  Chain chain;
  const IqSample marker(1e9, -1e9);
  chain.context.syncHistory.fill(marker);
  chain.RunBlock();
  // The block's first decimated sample is its first symbol instant; the
  // other 226 of its 227 decimated samples are stored.
  constexpr std::size_t kStored = kDecimatedBlock / kDecimation - 1;
  for (std::size_t k = 0; k < chain.context.syncHistory.size(); ++k) {
    EXPECT_EQ(chain.context.syncHistory[k] == marker, k >= kStored) << "entry " << k;
  }
}

TEST(SyncHistogramTest, MarksTheSamplingIndex) {
  Chain chain;
  for (int block = 0; block < 10; ++block) {
    chain.RunBlock();
  }
  const auto& histogram = chain.context.syncHistogram;
  const int samplingIndex = chain.demodulator.Timing().SamplingIndex();
  // The symbol instant sits on the energy peak and is drawn on the larger scale.
  for (std::size_t k = 0; k < 19; ++k) {
    if (static_cast<int>(k) != samplingIndex) {
      EXPECT_LT(histogram[k], histogram[samplingIndex]) << "bin " << k;
    }
  }
}

TEST(DigitalSilenceTest, LeavesTheLevelAtZeroAndDecodesNothing) {
  CPskDemodulator demodulator;
  demodulator.SetUp(kRate, kDecimatedBlock);
  PskRxContext context;
  RecordingSink sink;
  context.characterSink = &sink;
  const std::vector<double> silence(kDecimatedBlock, 0.0);
  for (int block = 0; block < 5; ++block) {
    EXPECT_DOUBLE_EQ(demodulator.ProcessBlock(silence, context, 1000, true), 1000.0);
  }
  EXPECT_EQ(demodulator.Level(), 0.0);
  EXPECT_EQ(context.signalQuality, 0);
  EXPECT_FALSE(context.squelchOpen);
  EXPECT_EQ(sink.text, "");
}

}  // namespace
