// The test's own sound device whose capture input is a named pipe, fed at the
// sound card's pace (see CMakeLists.txt): the pipe's stream reaches the wave
// device whole, and a PSK31 recording fed to the input comes out of the
// running signal thread as the characters it hands to the receive pane.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capture_feeder.h"
#include "native/psk/receive/psk_loopback.h"
#include "psk/runtime/wave_device_win32.h"
#include "resource.h"
#include "signal_thread_fixture.h"
#include "support/message_pump.h"

namespace {

using psk_test::SignalThreadTest;
using psk_test::SoundCardFormat;
using testsupport::PumpUntil;

constexpr int kBlock = 4096;

// The pipe as a Windows path (Wine's Z: is the Unix root).
std::string CapturePipe() {
  const char* pipe = std::getenv("KORVEN_CAPTURE_PIPE");
  std::string path = std::string("Z:") + (pipe ? pipe : "");
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

class CapturePipeTest : public SignalThreadTest {
 protected:
  void SetUp() override {
    if (!std::getenv("KORVEN_CAPTURE_PIPE")) {
      GTEST_SKIP() << "run through ctest, which gives Wine a sound device fed through a pipe";
    }
    // The sound server made the pipe and reads it while it runs.
    ASSERT_TRUE(m_feeder.Open(CapturePipe())) << CapturePipe();
    SignalThreadTest::SetUp();
  }
  void TearDown() override {
    m_thread.Stop();  // the input stays fed until it is closed
    m_feeder.Stop();
    SignalThreadTest::TearDown();
  }

  CaptureFeeder m_feeder;
};

TEST_F(CapturePipeTest, ReceiveLoopDecodesARecordingFedToTheSoundCardInput) {
  const std::string text = "CQ CQ de KORVEN pse k";
  StationSettings& settings = *m_doc->m_pSettings;
  settings.demoMode = 0;
  settings.pskMode = kPskModeBpsk;
  settings.afc = 1;
  settings.squelchThreshold = 0;
  settings.receiveFrequency = 1006;  // the station is 6 Hz away
  m_doc->m_transmitState = 0;
  ASSERT_TRUE(m_feeder.Start(psk_loopback::Recording(text, 1000, 40, 4, 0.5), CaptureFeeder::kRate));
  m_thread.Start(m_doc.get());
  const auto received = [&] { return m_rcv.Characters(WM_PSK_CHARACTER); };
  ASSERT_TRUE(PumpUntil([&] { return m_feeder.RecordingWritten(); }, 120000));
  PumpUntil([&] { return received().find(text) != std::string::npos; }, 5000);
  m_thread.Stop();
  m_feeder.Stop();
  EXPECT_NE(received().find(text), std::string::npos) << received();
  EXPECT_NEAR(settings.receiveFrequency, 1000, 1);
  EXPECT_TRUE(m_shown.empty()) << m_shown.front().text;
}

// What the wave device reads is the pipe's stream, whole: a ramp arrives
// without a gap, a repeat or inserted silence, block after block.
TEST_F(CapturePipeTest, ThePipeArrivesWholeAndInOrderThroughTheWaveDevice) {
  constexpr int kBlocks = 10;
  constexpr double kTop = 20000.0;  // the ramp runs 1..20000, then again from 1
  std::vector<double> ramp(static_cast<size_t>(kBlock) * (kBlocks + 4));
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i % 20000) + 1.0;
  ASSERT_TRUE(m_feeder.Start(ramp, 0));
  CWaveDevice device;
  ASSERT_EQ(device.OpenInput(SoundCardFormat(), kBlock), 0);
  std::vector<double> received;
  std::vector<double> block(kBlock);
  for (int i = 0; i < kBlocks; ++i) {
    ASSERT_EQ(device.Read(block), kBlock) << "block " << i;
    received.insert(received.end(), block.begin(), block.end());
  }
  device.CloseInput();
  m_feeder.Stop();
  EXPECT_EQ(device.ErrorCode(), 0);
  // The stream may open on the silence before the ramp or in its middle.
  size_t first = 0;
  while (first < received.size() && received[first] == 0.0) ++first;
  ASSERT_LT(first, static_cast<size_t>(kBlock));
  for (size_t i = first + 1; i < received.size(); ++i) {
    const double expected = received[i - 1] == kTop ? 1.0 : received[i - 1] + 1.0;
    ASSERT_EQ(received[i], expected) << "sample " << i;
  }
}

}  // namespace
