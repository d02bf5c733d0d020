// The push-to-talk line of the signal thread over a wave driver and serial
// lines the test plays, both stamping their calls: the line drops first on
// a stop, a driver that stops answering is given up, and a worker that ends
// on its own leaves the transmit pane to pace itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "document/document_lock.h"
#include "resource.h"
#include "signal_thread_fixture.h"
#include "support/fake_wave_driver.h"
#include "support/message_pump.h"
#include "support/recording_serial_lines.h"

namespace {

using testsupport::PumpUntil;
using testsupport::RecordingSerialLines;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One block of 4096 samples at 11025 Hz.
constexpr auto kBlockPeriod = milliseconds(372);

class SignalThreadKeying : public psk_test::SignalThreadTest {
 protected:
  void SetUp() override {
    SignalThreadTest::SetUp();
    m_thread.SetWaveApi(m_driver.Api());
    m_thread.SetSerialLines(m_lines);
    DocumentLock lock(*m_doc);
    m_doc->m_pSettings->demoMode = 0;
    m_doc->m_pSettings->pttPort = 1;
  }
  void TearDown() override {
    m_thread.Stop();  // before the driver and the lines go
    SignalThreadTest::TearDown();
  }
  // Transmitting through the sound card, the line up and every buffer
  // queued: the worker waits for the driver.
  void TransmitUntilTheQueueIsFull() {
    m_doc->m_transmitState = 1;
    m_thread.Start(m_doc.get());
    ASSERT_TRUE(PumpUntil([&] { return m_lines.Raised() && m_driver.OutputQueued() == 3; }));
  }

  testsupport::FakeWaveDriver m_driver;
  RecordingSerialLines m_lines;
};

TEST_F(SignalThreadKeying, StopDropsTheLineAtOnceOnItsOwnThreadWhateverTheDriverDoes) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "driver playing in real time" : "stuck driver");
    if (playing) m_driver.PlayInRealTime(kBlockPeriod);
    TransmitUntilTheQueueIsFull();
    const Clock::time_point requested = Clock::now();
    m_thread.Stop();
    const auto calls = m_lines.Calls();
    const RecordingSerialLines::Call* drop = RecordingSerialLines::FirstDropSince(calls, requested);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->thread, GetCurrentThreadId());
    // How soon it dropped is reported, not asserted: what a stop guarantees
    // is the order, the line first and the sound taken back after.
    RecordProperty("line_drop_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(drop->when - requested).count()));
    // Unkeyed before the queued sound was taken back from the driver.
    EXPECT_LE(drop->when, m_driver.LastOutputReset());
    EXPECT_FALSE(m_lines.Raised());
    EXPECT_FALSE(m_thread.Keyed());
    EXPECT_FALSE(m_thread.Running());
    m_driver.StopPlaying();
  }
  EXPECT_TRUE(m_shown.empty());
  EXPECT_EQ(m_driver.Refusals(), 0);
}

// A restart for a new clock adjustment stops the same way.
TEST_F(SignalThreadKeying, ARestartDropsTheLineBeforeTheWorkerIsStarted) {
  TransmitUntilTheQueueIsFull();
  const Clock::time_point requested = Clock::now();
  m_thread.Stop();
  m_thread.Start(m_doc.get());
  const auto calls = m_lines.Calls();
  const RecordingSerialLines::Call* drop = RecordingSerialLines::FirstDropSince(calls, requested);
  ASSERT_NE(drop, nullptr);
  // How soon it dropped is reported, not asserted: what a stop guarantees
  // is the order, the line first and the sound taken back after.
  RecordProperty("line_drop_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(drop->when - requested).count()));
  EXPECT_LE(drop->when, m_driver.LastOutputReset());
  // The new worker transmits again and keys the line afresh.
  EXPECT_TRUE(PumpUntil([&] { return m_lines.Raised(); }));
}

// Each reopen of a driver that hands nothing back seems to cure the
// time-out until the next wait. The third in a row is given up: the line
// drops, the operator reads the time-out's text, and the requests for the
// next characters come paced in demo mode.
TEST_F(SignalThreadKeying, ThreeTimeOutsInARowShowTheErrorDropTheLineAndPaceInDemoMode) {
  m_doc->m_fastDemo = 1;  // the demo pacing that follows
  TransmitUntilTheQueueIsFull();
  ASSERT_TRUE(PumpUntil([&] { return !m_shown.empty(); }, 20000));
  EXPECT_EQ(m_shown.front().text, "Timed out waiting for output buffers");
  EXPECT_EQ(m_shown.front().thread, GetCurrentThreadId());
  EXPECT_FALSE(m_lines.Raised());
  EXPECT_FALSE(m_thread.Keyed());
  EXPECT_TRUE(m_thread.SoundCardFailed());
  EXPECT_EQ(m_driver.OutputOpens(), 3);  // the first opening and two reopens
  const int requests = Requests();
  EXPECT_TRUE(PumpUntil([&] { return Requests() >= requests + 3; }));
  EXPECT_EQ(m_driver.OutputOpens(), 3);
  EXPECT_EQ(m_shown.size(), 1u);
  EXPECT_EQ(m_driver.Refusals(), 0);
}

// "Input Memory Error" ends the worker; until the next start the transmit
// pane is told to pace its pump itself, and the thread says it has ended.
TEST_F(SignalThreadKeying, AWorkerThatEndedOnItsOwnLeavesThePaneToPaceItselfUntilTheNextStart) {
  m_thread.Start(m_doc.get());
  EXPECT_FALSE(m_thread.EndedOnItsOwn());
  // The failure is for the second worker: on a loaded machine the first may
  // not have opened its input yet.
  ASSERT_TRUE(PumpUntil([&] { return m_driver.InputOpens() == 1; }));
  m_driver.RunOutOfMemoryAtInputOpen();
  m_thread.Stop();
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return m_thread.EndedOnItsOwn(); }));
  EXPECT_EQ(m_shown.front().text, "Input Memory Error");
  ASSERT_TRUE(PumpUntil([&] { return m_xmit.LastOf(WM_XMIT_OWN_PACING) == 1; }));
  m_thread.Start(m_doc.get());
  EXPECT_FALSE(m_thread.EndedOnItsOwn());
  EXPECT_TRUE(PumpUntil([&] { return m_xmit.LastOf(WM_XMIT_OWN_PACING) == 0; }));
  EXPECT_TRUE(m_thread.Running());
}

}  // namespace
