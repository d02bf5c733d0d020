// The transmitter is never left keyed at the program's end: closing the main
// window, or Windows ending the session, during a sound-card transmission
// drops the push-to-talk line at once, before the settings are written,
// whether the sound card plays in real time or has stopped answering.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "console/tessel_view.h"
#include "document/document_lock.h"
#include "psk/runtime/signal_thread_win32.h"
#include "support/fake_wave_driver.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"
#include "support/recording_serial_lines.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::FileExists;
using testsupport::PumpUntil;
using testsupport::RecordingSerialLines;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kBlockPeriod = milliseconds(372);  // one block of 4096 samples at 11025 Hz

struct EndCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool playing;  // the sound card plays in real time; else it has stopped answering
};

class TransmitterAtTheEnd : public testsupport::MainWindowFixture, public testing::WithParamInterface<EndCase> {
 protected:
  // The console's signal thread transmits through the test's sound card
  // and keys the test's line; every buffer is queued.
  void TransmitThroughTheSoundCard() {
    CSignalThread& signal = *m_doc->m_pConsole->SignalThread();
    signal.Stop();
    signal.SetWaveApi(m_driver.Api());
    signal.SetSerialLines(m_lines);
    {
      DocumentLock lock(*m_doc);
      m_doc->m_pSettings->demoMode = 0;
      m_doc->m_pSettings->pttPort = 1;
    }
    m_doc->m_transmitState = 1;
    if (GetParam().playing) m_driver.PlayInRealTime(kBlockPeriod);
    signal.Start(m_doc);
    ASSERT_TRUE(PumpUntil([&] { return m_lines.Raised() && m_driver.OutputQueued() == 3; }));
  }

  testsupport::FakeWaveDriver m_driver;
  RecordingSerialLines m_lines;
};

TEST_P(TransmitterAtTheEnd, DropsTheLineAtOnceAndBeforeTheSettingsAreWritten) {
  const EndCase& c = GetParam();
  Open();
  TransmitThroughTheSoundCard();
  const std::string settingsFile = m_folder.File("Settings.dat");
  std::atomic<int> settingsWrittenAtDrop{-1};
  m_lines.onDrop = [&] {
    int unset = -1;
    settingsWrittenAtDrop.compare_exchange_strong(unset, FileExists(settingsFile) ? 1 : 0);
  };

  const Clock::time_point requested = Clock::now();
  SendMessageA(m_frame->m_hWnd, c.message, c.wParam, 0);
  const auto calls = m_lines.Calls();
  const RecordingSerialLines::Call* drop = RecordingSerialLines::FirstDropSince(calls, requested);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->thread, GetCurrentThreadId());
  // How soon it dropped is reported, not asserted: what a stop guarantees
  // is the order, the line first and the sound taken back after.
  RecordProperty("line_drop_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(drop->when - requested).count()));
  EXPECT_LE(drop->when, m_driver.LastOutputReset());
  EXPECT_EQ(settingsWrittenAtDrop.load(), 0);
  EXPECT_FALSE(m_lines.Raised());
  EXPECT_TRUE(FileExists(settingsFile));
  EXPECT_EQ(m_driver.OutputQueued(), 0);  // the signal thread let the sound card go
  EXPECT_EQ(m_driver.Refusals(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TransmitterAtTheEnd,
    testing::Values(EndCase{"CloseWhilePlaying", WM_CLOSE, 0, true},
                    EndCase{"CloseWithAStuckSoundCard", WM_CLOSE, 0, false},
                    EndCase{"SessionEndWhilePlaying", WM_ENDSESSION, TRUE, true},
                    EndCase{"SessionEndWithAStuckSoundCard", WM_ENDSESSION, TRUE, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
