// One 4096-sample receive block: input decimation filter, demodulator and
// symbol decisions, reported as multiples of real time (a block lasts
// 4096 / 11025 s = 371.5 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "../../../tests/native/psk/receive/psk_loopback.h"

namespace {

constexpr double kBlockSeconds = static_cast<double>(psk_loopback::kBlock) / psk_loopback::kSampleRate;
constexpr int kRecordedBlocks = 64;  // a few seconds of signal, replayed in a loop
constexpr double kBenchSnrDb = 5.0;

// Sends a text over and over.
class RepeatingText : public PskCharacterSource {
 public:
  int NextCharacter() override {
    const unsigned char c = static_cast<unsigned char>(m_text[m_position]);
    m_position = (m_position + 1) % m_text.size();
    return c;
  }

 private:
  std::string m_text = "CQ CQ de K1ABC K1ABC pse k ";
  std::size_t m_position = 0;
};

class CountingSink : public PskCharacterSink {
 public:
  void OnPskCharacter(uint8_t) override { ++count; }
  std::size_t count = 0;
};

// Noisy sound-card blocks of a PSK signal in the given mode.
std::vector<std::vector<double>> RecordSignal(int mode) {
  PskTxContext tx;
  tx.transmitState = 1;
  tx.pskMode = mode;
  tx.transmitFrequency = 1003;
  RepeatingText text;
  CPskModulator modulator;
  modulator.SetUp(psk_loopback::kSampleRate, tx.transmitFrequency, tx);
  modulator.SetCharacterSource(&text);
  GaussianNoiseSource noise(1);
  const double sigma = psk_loopback::NoiseSigma(tx.demoSignalAmplitude * tx.demoSignalAmplitude, kBenchSnrDb);
  std::vector<std::vector<double>> blocks(kRecordedBlocks, std::vector<double>(psk_loopback::kBlock));
  for (auto& block : blocks) {
    modulator.Generate(block, tx);
    noise.Add(block, sigma);
  }
  return blocks;
}

void BM_ReceiveBlock(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const auto recorded = RecordSignal(mode);
  InputDecimator decimator;
  decimator.Clear();
  CPskDemodulator demodulator;
  demodulator.SetUp(psk_loopback::kSampleRate / 2.0, psk_loopback::kDecimatedBlock);
  PskRxContext context;
  context.settings.pskMode = mode;
  context.settings.mlDetector = true;
  CountingSink sink;
  context.characterSink = &sink;
  std::vector<double> block(psk_loopback::kBlock);
  unsigned frequency = 1000;
  std::size_t next = 0;
  for (auto _ : state) {
    // The copy stands in for the sound card's buffer (about 1% of the time).
    std::copy(recorded[next].begin(), recorded[next].end(), block.begin());
    next = (next + 1) % recorded.size();
    const std::size_t decimated = decimator.Process(block);
    const double locked = demodulator.ProcessBlock(std::span<const double>(block.data(), decimated), context,
                                                   static_cast<int>(frequency), true);
    frequency = SteerReceiveFrequency(frequency, locked);
    benchmark::DoNotOptimize(locked);
  }
  state.counters["x_realtime"] = benchmark::Counter(kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["chars_per_block"] =
      benchmark::Counter(static_cast<double>(sink.count) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReceiveBlock)->ArgName("mode")->Arg(kPskModeBpsk)->Arg(kPskModeQpsk);

// The demodulator and decisions alone, on blocks decimated beforehand.
void BM_DemodulatorBlock(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto recorded = RecordSignal(mode);
  InputDecimator decimator;
  decimator.Clear();
  for (auto& block : recorded) {
    block.resize(decimator.Process(block));
  }
  CPskDemodulator demodulator;
  demodulator.SetUp(psk_loopback::kSampleRate / 2.0, psk_loopback::kDecimatedBlock);
  PskRxContext context;
  context.settings.pskMode = mode;
  context.settings.mlDetector = true;
  unsigned frequency = 1000;
  std::size_t next = 0;
  for (auto _ : state) {
    const double locked = demodulator.ProcessBlock(recorded[next], context, static_cast<int>(frequency), true);
    next = (next + 1) % recorded.size();
    frequency = SteerReceiveFrequency(frequency, locked);
    benchmark::DoNotOptimize(locked);
  }
  state.counters["x_realtime"] = benchmark::Counter(kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DemodulatorBlock)->ArgName("mode")->Arg(kPskModeBpsk)->Arg(kPskModeQpsk);

}  // namespace
