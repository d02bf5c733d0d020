#pragma once

// A whole PSK31 link for tests and measurements: the modulator sends a text
// from a character source, white Gaussian noise is added at the sound-card
// rate, and the receive chain (input decimator, demodulator, receive
// frequency steering) decodes it, block by block as the signal thread does.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "psk/receive/frequency_steering.h"
#include "psk/receive/input_decimator.h"
#include "psk/receive/psk_demodulator.h"
#include "psk/transmit/noise_source.h"
#include "psk/transmit/psk_modulator.h"

namespace psk_loopback {

inline constexpr int kSampleRate = 11025;
inline constexpr int kBlock = 4096;
inline constexpr int kDecimatedBlock = kBlock / 2;
inline constexpr double kReferenceBandwidth = 3000.0;  // Hz, for the signal-to-noise ratio
inline constexpr double kNoNoise = std::numeric_limits<double>::infinity();
inline constexpr double kSignalAmplitude = 2369.0;
inline constexpr int kTailBlocks = 6;  // idle after the text, so the decoder can finish

// Idles for a number of symbols, then hands over the text once, then idles.
class TextSource : public PskCharacterSource {
 public:
  TextSource(std::string_view text, int leadingIdle) : m_text(text), m_idleLeft(leadingIdle) {}

  int NextCharacter() override {
    if (m_idleLeft > 0) {
      --m_idleLeft;
      return kTxIdle;
    }
    if (m_position < m_text.size()) {
      return static_cast<unsigned char>(m_text[m_position++]);
    }
    return kTxIdle;
  }

  bool Started() const { return m_idleLeft == 0; }
  bool Sending() const { return m_idleLeft == 0 && m_position < m_text.size(); }
  bool Finished() const { return m_position >= m_text.size(); }

 private:
  std::string m_text;
  int m_idleLeft;
  std::size_t m_position = 0;
};

class RecordingSink : public PskCharacterSink {
 public:
  void OnPskCharacter(uint8_t character) override { text.push_back(static_cast<char>(character)); }
  std::string text;
};

struct LinkOptions {
  int pskMode = kPskModeBpsk;
  bool sendLowerSideband = false;     // the transmitter's quarter turns run the other way
  bool receiveLowerSideband = false;  // the receiver's flag
  bool mlDetector = true;
  bool afc = true;
  int transmitFrequency = 1000;
  int receiveFrequency = 1000;
  double snrDb = kNoNoise;  // in the reference bandwidth
  int silentBlocks = 0;     // digital silence before the transmission
  int leadingIdle = 60;     // idle symbols before the text
  uint64_t noiseSeed = 1;
};

// BPSK31 at the sound-card rate as another station sends it: `leadingIdle`
// idle symbols, the text, then idle until `tailBlocks` blocks have followed
// the text's end (an empty text gives that many blocks of idle). Every
// sample is multiplied by `scale`. `sampleRate` is the rate the sound card
// really samples at (one whose clock runs off the nominal rate).
inline std::vector<double> Recording(std::string_view text, int frequency, int leadingIdle, int tailBlocks,
                                     double scale = 1.0, int sampleRate = kSampleRate) {
  PskTxContext tx;
  tx.transmitState = 1;
  tx.pskMode = kTxModeBpsk;
  tx.demoMode = false;
  tx.transmitFrequency = frequency;
  TextSource source(text, leadingIdle);
  CPskModulator modulator;
  modulator.SetUp(sampleRate, frequency, tx);
  modulator.SetCharacterSource(&source);
  std::vector<double> samples;
  std::vector<double> block(kBlock);
  for (int tail = 0; tail < tailBlocks;) {
    modulator.Generate(block, tx);
    for (double& sample : block) sample *= scale;
    samples.insert(samples.end(), block.begin(), block.end());
    if (source.Finished()) ++tail;
  }
  return samples;
}

// Mean power of the clean signal while the text is being sent.
inline double MeasureTextPower(const LinkOptions& options, std::string_view text) {
  PskTxContext tx;
  tx.transmitState = 1;
  tx.pskMode = options.pskMode;
  tx.lowerSideband = options.sendLowerSideband;
  tx.transmitFrequency = options.transmitFrequency;
  tx.demoSignalAmplitude = kSignalAmplitude;
  TextSource source(text, options.leadingIdle);
  CPskModulator modulator;
  modulator.SetUp(kSampleRate, options.transmitFrequency, tx);
  modulator.SetCharacterSource(&source);
  std::vector<double> block(kBlock);
  double energy = 0.0;
  double count = 0.0;
  while (!source.Finished()) {
    const bool sending = source.Sending();
    modulator.Generate(block, tx);
    if (sending) {
      for (double x : block) {
        energy += x * x;
      }
      count += kBlock;
    }
  }
  return count > 0 ? energy / count : kSignalAmplitude * kSignalAmplitude;
}

// Noise standard deviation at the sound-card rate for a signal power and a
// signal-to-noise ratio measured in the reference bandwidth: the white noise
// spreads its power evenly over 0 .. rate / 2.
inline double NoiseSigma(double signalPower, double snrDb) {
  const double noiseInBand = signalPower / std::pow(10.0, snrDb / 10.0);
  return std::sqrt(noiseInBand * (kSampleRate / 2.0) / kReferenceBandwidth);
}

class Link {
 public:
  Link(const LinkOptions& options, std::string_view text)
      : m_options(options), m_source(text, options.leadingIdle), m_noise(options.noiseSeed), m_block(kBlock) {
    m_tx.transmitState = 1;
    m_tx.pskMode = options.pskMode;
    m_tx.lowerSideband = options.sendLowerSideband;
    m_tx.transmitFrequency = options.transmitFrequency;
    m_tx.demoSignalAmplitude = kSignalAmplitude;
    m_modulator.SetUp(kSampleRate, options.transmitFrequency, m_tx);
    m_modulator.SetCharacterSource(&m_source);

    m_rx.settings.pskMode = options.pskMode;
    m_rx.settings.mlDetector = options.mlDetector;
    m_rx.settings.lowerSideband = options.receiveLowerSideband;
    m_rx.characterSink = &m_sink;
    m_demodulator.SetUp(kSampleRate / 2.0, kDecimatedBlock);
    m_receiveFrequency = static_cast<unsigned>(options.receiveFrequency);
    if (options.snrDb != kNoNoise) {
      m_sigma = NoiseSigma(MeasureTextPower(options, text), options.snrDb);
    }
  }

  // One block of 4096 sound-card samples through the whole chain.
  void RunBlock() {
    if (m_silentLeft > 0) {
      --m_silentLeft;
      std::fill(m_block.begin(), m_block.end(), 0.0);
    } else {
      m_modulator.Generate(m_block, m_tx);
      if (m_sigma > 0.0) {
        m_noise.Add(m_block, m_sigma);
      }
    }
    const std::size_t decimated = m_decimator.Process(m_block);
    m_lockedFrequency = m_demodulator.ProcessBlock(std::span<const double>(m_block.data(), decimated), m_rx,
                                                   static_cast<int>(m_receiveFrequency), m_options.afc);
    m_receiveFrequency = SteerReceiveFrequency(m_receiveFrequency, m_lockedFrequency);
  }

  // Sends the whole text and a little idle after it; returns what was decoded.
  const std::string& Run() {
    while (!m_source.Finished()) {
      if (!m_source.Started()) {
        m_decodedBeforeText = m_sink.text.size();
      }
      RunBlock();
    }
    for (int k = 0; k < kTailBlocks; ++k) {
      RunBlock();
    }
    return m_sink.text;
  }

  void SetSquelchThreshold(int threshold) { m_rx.settings.squelchThreshold = threshold; }

  const std::string& Received() const { return m_sink.text; }
  // What was decoded after the text began to go out.
  std::string ReceivedText() const { return m_sink.text.substr(m_decodedBeforeText); }
  // What was decoded while only the idle signal was on the air.
  std::string ReceivedBeforeText() const { return m_sink.text.substr(0, m_decodedBeforeText); }
  const PskRxContext& Receiver() const { return m_rx; }
  unsigned ReceiveFrequency() const { return m_receiveFrequency; }
  double LockedFrequency() const { return m_lockedFrequency; }

 private:
  LinkOptions m_options;
  TextSource m_source;
  PskTxContext m_tx;
  CPskModulator m_modulator;
  GaussianNoiseSource m_noise;
  double m_sigma = 0.0;
  int m_silentLeft = m_options.silentBlocks;
  std::vector<double> m_block;
  InputDecimator m_decimator;
  CPskDemodulator m_demodulator;
  PskRxContext m_rx;
  RecordingSink m_sink;
  unsigned m_receiveFrequency = 0;
  double m_lockedFrequency = 0.0;
  std::size_t m_decodedBeforeText = 0;
};

// Characters to insert, delete or replace to turn one text into the other.
inline std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace psk_loopback
