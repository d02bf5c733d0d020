// The wave device and the signal thread with a sound device of the test's
// own (see CMakeLists.txt): what is played is captured in a file and
// decoded with the program's own receive chain, and the captured file is
// read through the wave device.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "native/psk/receive/psk_loopback.h"
#include "psk/runtime/push_to_talk_win32.h"
#include "psk/runtime/wave_device_win32.h"
#include "resource.h"
#include "signal_thread_fixture.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using psk_test::SoundCardFormat;

using psk_test::SignalThreadTest;
using testsupport::PumpUntil;

constexpr int kChannels = 2;  // the device files' layout
constexpr int kBlock = 4096;

// The device folder as a Windows path (Wine's Z: is the Unix root).
std::string DeviceFile(const char* name) {
  const char* home = std::getenv("KORVEN_ALSA_HOME");
  std::string path = std::string("Z:") + (home ? home : "") + "/" + name;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

bool HaveDevice() { return std::getenv("KORVEN_ALSA_HOME") != nullptr; }

// Left channel of a raw 16-bit stereo file.
std::vector<double> ReadPlayed() {
  const std::string bytes = testsupport::ReadWholeFile(DeviceFile("played.raw"));
  std::vector<double> samples;
  for (size_t i = 0; i + 2 * kChannels <= bytes.size(); i += 2 * kChannels) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = static_cast<unsigned char>(bytes[i + 1]);
    samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
  }
  return samples;
}

void WriteCaptured(const std::vector<double>& samples) {
  std::string bytes;
  for (double sample : samples) {
    const auto value = static_cast<uint16_t>(static_cast<int16_t>(sample));
    for (int channel = 0; channel < kChannels; ++channel) {
      bytes.push_back(static_cast<char>(value & 0xFF));
      bytes.push_back(static_cast<char>(value >> 8));
    }
  }
  testsupport::WriteWholeFile(DeviceFile("captured.raw"), bytes);
}

// Decodes samples with the program's receive chain, as the receive loop does.
std::string Decode(const std::vector<double>& samples, int frequency) {
  psk_loopback::RecordingSink sink;
  PskRxContext context;
  context.settings.pskMode = kPskModeBpsk;
  context.characterSink = &sink;
  InputDecimator decimator;
  CPskDemodulator demodulator;
  demodulator.SetUp(psk_loopback::kSampleRate / 2.0, psk_loopback::kDecimatedBlock);
  unsigned tuned = static_cast<unsigned>(frequency);
  std::vector<double> block(kBlock);
  for (size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
    std::copy_n(samples.begin() + static_cast<long>(start), kBlock, block.begin());
    decimator.Process(block);
    const double locked = demodulator.ProcessBlock(
        std::span<const double>(block.data(), psk_loopback::kDecimatedBlock), context, static_cast<int>(tuned), true);
    tuned = SteerReceiveFrequency(tuned, locked);
  }
  return sink.text;
}

class RecordingLines : public SerialLines {
 public:
  HANDLE Open(const std::string& name) override {
    Log("open " + name);
    return reinterpret_cast<HANDLE>(0x42);
  }
  void SetLines(HANDLE, bool raised) override { Log(raised ? "raise" : "drop"); }
  void Close(HANDLE) override { Log("close"); }
  std::vector<std::string> Calls() {
    EnterCriticalSection(&m_lock);
    std::vector<std::string> calls = m_calls;
    LeaveCriticalSection(&m_lock);
    return calls;
  }
  RecordingLines() { InitializeCriticalSection(&m_lock); }
  ~RecordingLines() override { DeleteCriticalSection(&m_lock); }

 private:
  void Log(const std::string& call) {
    EnterCriticalSection(&m_lock);
    m_calls.push_back(call);
    LeaveCriticalSection(&m_lock);
  }
  CRITICAL_SECTION m_lock;
  std::vector<std::string> m_calls;
};

class SoundDeviceTest : public SignalThreadTest {
 protected:
  void SetUp() override {
    if (!HaveDevice()) GTEST_SKIP() << "run through ctest, which gives Wine the test's sound device";
    SignalThreadTest::SetUp();
    WriteCaptured(std::vector<double>(kBlock * 40, 0.0));
  }
};

TEST_F(SoundDeviceTest, BothDirectionsOpenOnTheTestsDevice) {
  CWaveDevice device;
  EXPECT_EQ(device.OpenInput(SoundCardFormat(), kBlock), 0);
  std::vector<double> block(kBlock);
  EXPECT_EQ(device.Read(block), kBlock);
  device.CloseInput();
  EXPECT_EQ(device.OpenOutput(SoundCardFormat(), kBlock), 0);
  device.CloseOutput();
  EXPECT_EQ(device.ErrorCode(), 0);
}

TEST_F(SoundDeviceTest, ClosingAShortOutputPlaysItOutWithoutWaitingForTheTimeOut) {
  for (const int frames : {kBlock, kBlock + kBlock / 2}) {
    SCOPED_TRACE(frames);
    CWaveDevice device;
    ASSERT_EQ(device.OpenOutput(SoundCardFormat(), kBlock), 0);
    std::vector<double> tone(static_cast<size_t>(frames));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 10000.0 * std::sin(0.5 * static_cast<double>(i));
    // One whole buffer leaves the output paused; the rest stays in the
    // buffer being filled.
    EXPECT_EQ(device.Write(std::span<const double>(tone.data(), kBlock)), kBlock);
    if (frames > kBlock) {
      EXPECT_EQ(device.Write(std::span<const double>(tone.data() + kBlock, frames - kBlock)), frames - kBlock);
    }
    EXPECT_EQ(device.Write({}), 0);  // closes: restarts, plays out, no time-out
    EXPECT_EQ(device.ErrorCode(), 0);
    EXPECT_FALSE(device.OutputOpen());
    const std::vector<double> played = ReadPlayed();
    int loud = 0;
    for (double sample : played) loud += std::abs(sample) > 1000.0 ? 1 : 0;
    EXPECT_GE(loud, frames / 2) << "of " << played.size() << " frames played";
  }
}

TEST_F(SoundDeviceTest, ClosingWithEveryBufferQueuedAndAPartOneLeftPlaysItAllOut) {
  constexpr int kFrames = 3 * kBlock + kBlock / 2;
  CWaveDevice device;
  ASSERT_EQ(device.OpenOutput(SoundCardFormat(), kBlock), 0);
  std::vector<double> tone(kFrames);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 10000.0 * std::sin(0.5 * static_cast<double>(i));
  // The third whole buffer waits for the first to come back, so the part
  // buffer written by the close makes three queued at once.
  for (int block = 0; block < 3; ++block) {
    EXPECT_EQ(device.Write(std::span<const double>(tone.data() + block * kBlock, kBlock)), kBlock);
  }
  EXPECT_EQ(device.Write(std::span<const double>(tone.data() + 3 * kBlock, kBlock / 2)), kBlock / 2);
  EXPECT_EQ(device.Write({}), 0);
  EXPECT_EQ(device.ErrorCode(), 0);
  const std::vector<double> played = ReadPlayed();
  int loud = 0;
  for (double sample : played) loud += std::abs(sample) > 1000.0 ? 1 : 0;
  // About 94 % of this tone's samples are above 1000; three blocks of them
  // are there only if the last buffers were played too.
  EXPECT_GE(loud, 3 * kBlock) << "of " << played.size() << " frames played";
}

TEST_F(SoundDeviceTest, TransmitPlaysPskThatDecodesToTheSentTextAndKeysTheLineMeanwhile) {
  const std::string text = "KORVEN TEST de W1AW";
  psk_loopback::TextSource source(text, 30);
  RecordingLines lines;
  StationSettings& settings = *m_doc->m_pSettings;
  settings.demoMode = 0;
  settings.pskMode = kTxModeBpsk;
  settings.transmitFrequency = 1000;
  settings.pttPort = 2;
  m_thread.SetSerialLines(lines);
  m_thread.SetCharacterSource(&source);
  m_doc->m_transmitState = 1;
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return m_thread.Keyed(); }, 10000));
  // About 30 idle symbols, the text, and a tail: some 25 blocks of 372 ms.
  ASSERT_TRUE(PumpUntil([&] { return Requests() >= 25; }, 60000));
  m_doc->m_transmitState = 0;  // Rcve: the queued sound plays out, then the line drops
  ASSERT_TRUE(PumpUntil([&] { return !m_thread.Keyed(); }, 10000));
  m_thread.Stop();
  EXPECT_EQ(lines.Calls(), (std::vector<std::string>{"open COM2", "raise", "drop", "close"}));
  EXPECT_TRUE(m_shown.empty()) << m_shown.front().text;

  const std::vector<double> played = ReadPlayed();
  EXPECT_GE(played.size(), static_cast<size_t>(20 * kBlock));
  EXPECT_NE(Decode(played, 1000).find(text), std::string::npos) << Decode(played, 1000);
}

// Capture from a file over the "null" device runs faster than real time, and
// Wine drops what its buffers cannot hold, so a recording does not arrive
// whole here (decoding one over this device fails); the receive loop decodes
// a recording fed at the sound card's pace in capture_pipe_test.cpp. Here:
// the captured file arrives through the wave device in order, converted
// sample by sample.
TEST_F(SoundDeviceTest, ReadsTheCapturedFileInOrderThroughTheWaveDevice) {
  std::vector<double> ramp(kBlock * 20);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i % 30000) - 15000.0;
  WriteCaptured(ramp);
  CWaveDevice device;
  ASSERT_EQ(device.OpenInput(SoundCardFormat(), kBlock), 0);
  std::vector<double> block(kBlock);
  ASSERT_EQ(device.Read(block), kBlock);
  device.CloseInput();
  EXPECT_EQ(device.ErrorCode(), 0);
  // The first stretch of the block is a run of the ramp.
  for (int i = 1; i < 256; ++i) ASSERT_EQ(block[i], block[i - 1] + 1.0) << i;
  EXPECT_GE(block[0], -15000.0);
  EXPECT_LT(block[0], 15000.0);
}

}  // namespace
