// Character error rate of the PSK31 link against the signal-to-noise ratio.
//
// Each point sends a few thousand characters of text through the modulator,
// adds white Gaussian noise at 11025 samples per second and decodes with the
// real receive chain (input decimator, demodulator with AFC, receive
// frequency steering), the carrier 3 Hz off the receive frequency.
//
// SNR is measured in a 3 kHz reference bandwidth: the signal power is the
// mean square of the clean transmitted signal while the text goes out; the
// noise power counted is the part of the white noise (spread evenly over
// 0 .. 5512.5 Hz) that falls in 3 kHz, so sigma^2 = P / 10^(SNR/10) * 5512.5 / 3000.
//
// CER = edit distance between the sent text and what was decoded after the
// text began / characters sent. With the squelch at its default threshold
// (25) the characters it drops count as errors; "squelch -1000" keeps it open.
//
// Run: psk_receive_bench --benchmark_filter=CharacterErrorRate

#include <benchmark/benchmark.h>

#include <string>

#include "../../../tests/native/psk/receive/psk_loopback.h"

namespace {

constexpr std::size_t kCharactersPerPoint = 4000;
constexpr int kOffsetHz = 3;
constexpr double kTenths = 10.0;
constexpr double kPercent = 100.0;

std::string TestText() {
  static const std::string kParagraph =
      "CQ CQ CQ de DL1ABC DL1ABC pse k. Thanks for the call, your signal is 599 here in Hamburg. "
      "The rig is 50 watts into a dipole at 12 m; name is Jo, QTH near the river. "
      "How copy? Back to you, 73 and good DX! ";
  std::string text;
  while (text.size() < kCharactersPerPoint) {
    text += kParagraph;
  }
  text.resize(kCharactersPerPoint);
  return text;
}

void BM_CharacterErrorRate(benchmark::State& state) {
  psk_loopback::LinkOptions options;
  options.pskMode = static_cast<int>(state.range(0));
  options.snrDb = static_cast<double>(state.range(1)) / kTenths;
  options.mlDetector = state.range(2) != 0;
  options.transmitFrequency = 1000 + kOffsetHz;
  options.receiveFrequency = 1000;
  options.noiseSeed = static_cast<uint64_t>(1000 + state.range(1));
  const std::string text = TestText();
  std::size_t errors = 0;
  for (auto _ : state) {
    psk_loopback::Link link(options, text);
    link.SetSquelchThreshold(static_cast<int>(state.range(3)));
    link.Run();
    errors = psk_loopback::EditDistance(text, link.ReceivedText());
  }
  state.counters["sent"] = static_cast<double>(text.size());
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["CER_pct"] = kPercent * static_cast<double>(errors) / static_cast<double>(text.size());
}

void SnrPoints(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"mode", "snr_tenths_dB", "ml", "squelch"});
  for (int squelch : {25, -1000}) {
    for (int ml : {1, 0}) {
      for (int mode : {kPskModeBpsk, kPskModeQpsk}) {
        for (int snrTenths : {-80, -100, -120, -130, -140, -150}) {
          bench->Args({mode, snrTenths, ml, squelch});
        }
      }
    }
  }
  bench->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CharacterErrorRate)->Apply(SnrPoints);

}  // namespace
