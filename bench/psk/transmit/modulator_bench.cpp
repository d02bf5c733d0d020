// One 4096-sample block of the PSK modulator, reported as multiples of real
// time (a block lasts 4096 / 11025 s = 371.5 ms).

#include "psk/receive/input_decimator.h"
#include "psk/transmit/noise_source.h"
#include "psk/transmit/psk_modulator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 11025;
constexpr int kFrequency = 1000;
constexpr std::size_t kBlock = 4096;
constexpr double kBlockSeconds = static_cast<double>(kBlock) / kSampleRate;

// Sends a text over and over, so the encoders always have work.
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

void SetRealTime(benchmark::State& state) {
  state.counters["x_realtime"] =
      benchmark::Counter(kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ModulatorBlock(benchmark::State& state) {
  PskTxContext context;
  context.transmitState = 1;
  context.pskMode = static_cast<int>(state.range(0));
  context.demoMode = false;
  RepeatingText text;
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  modulator.SetCharacterSource(&text);
  std::vector<double> block(kBlock);
  for (auto _ : state) {
    modulator.Generate(block, context);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  SetRealTime(state);
}
BENCHMARK(BM_ModulatorBlock)->ArgName("mode")->Arg(kTxModeQpsk)->Arg(kTxModeBpsk)->Arg(kTxModeMorse);

// The demo-mode test signal: one block plus its Gaussian noise.
void BM_TestSignalBlock(benchmark::State& state) {
  PskTxContext context;
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, kFrequency, context);
  GaussianNoiseSource noise(0);
  std::vector<double> block(kBlock);
  for (auto _ : state) {
    modulator.Generate(block, context);
    noise.Add(block, context.demoSignalAmplitude);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  SetRealTime(state);
}
BENCHMARK(BM_TestSignalBlock);

void BM_InputDecimatorBlock(benchmark::State& state) {
  InputDecimator decimator;
  decimator.Clear();
  std::vector<double> input(kBlock);
  for (std::size_t n = 0; n < kBlock; ++n) input[n] = static_cast<double>(n % 97) - 48.0;
  std::vector<double> block(kBlock);
  for (auto _ : state) {
    block = input;
    decimator.Process(block);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  SetRealTime(state);
}
BENCHMARK(BM_InputDecimatorBlock);

}  // namespace
