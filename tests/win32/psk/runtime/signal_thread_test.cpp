// The signal thread on Wine without a sound device: demo fallback, pacing
// of transmissions, operator messages on the user-interface thread, Stop.
#include <windows.h>

#include <gtest/gtest.h>

#include "psk/runtime/cpu_meter.h"
#include "resource.h"
#include "signal_thread_fixture.h"
#include "support/message_pump.h"

namespace {

using psk_test::SignalThreadTest;
using testsupport::PumpFor;
using testsupport::PumpUntil;

// With the document receiving, a missing sound card is no failure: the worker sets demoMode to 1
// itself and shows nothing. A failed output, tested further down, leaves the setting at 0 and is
// reported.
TEST_F(SignalThreadTest, NoSoundCardSwitchesDemoModeOnSilentlyAndKeepsItInTheSettings) {
  m_doc->m_pSettings->demoMode = 0;
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return DemoMode() == 1; }));
  m_thread.Stop();
  // Pumps once more after the stop, so that a message still on its way would be seen before
  // m_shown is checked.
  PumpFor(50);
  EXPECT_TRUE(m_shown.empty());
  EXPECT_FALSE(m_thread.SoundCardFailed());
  // Saved with the settings.
  ASSERT_TRUE(m_doc->m_pSettings->Write("Settings.dat"));
  // Reading into a fresh object shows that the 1 came from the file, which lies in the scratch
  // folder SetUp made current.
  StationSettings read;
  ASSERT_TRUE(read.Read("Settings.dat"));
  EXPECT_EQ(read.demoMode, 1);
}

TEST_F(SignalThreadTest, TransmitPostsTheRequestForCharactersEachBlockOnlyWhileTransmitting) {
  m_doc->m_fastDemo = 1;
  m_thread.Start(m_doc.get());
  PumpFor(100);
  EXPECT_EQ(Requests(), 0);  // receiving
  m_doc->m_transmitState = 1;
  ASSERT_TRUE(PumpUntil([&] { return Requests() >= 5; }));
  m_doc->m_transmitState = 0;
  PumpFor(60);  // the block under way may still ask once
  // The count is taken after the grace period, so one late request is allowed but a single further
  // one in the next 300 ms fails the test.
  const int settled = Requests();
  PumpFor(300);
  EXPECT_EQ(Requests(), settled);
  EXPECT_TRUE(m_shown.empty());
}

TEST_F(SignalThreadTest, StartOnARunningThreadStartsNoSecondWorkerAndStopAlwaysReturns) {
  m_thread.Start(m_doc.get());
  EXPECT_TRUE(m_thread.Running());
  m_thread.Start(m_doc.get());
  EXPECT_TRUE(m_thread.Running());
  // Each round ends with a running worker, so the next round's first Stop has one to end; TearDown
  // stops the last.
  for (int round = 0; round < 3; ++round) {
    m_thread.Stop();
    EXPECT_FALSE(m_thread.Running());
    m_thread.Stop();  // nothing runs: nothing happens
    m_thread.Start(m_doc.get());
    EXPECT_TRUE(m_thread.Running());
  }
}

TEST_F(SignalThreadTest, AStartOnAnotherDocumentAfterAStopRunsOnThatDocument) {
  CTesselDoc second;
  ASSERT_TRUE(second.OnNewDocument());
  psk_test::PaneStandIn secondXmit;
  second.m_hXmitWnd = secondXmit.Window();
  second.m_displayBusy = 1;
  second.m_fastDemo = 1;
  second.m_pSettings->demoMode = 1;
  // Only this document transmits, so requests at secondXmit show which document the worker runs
  // on, and the first pane must stay at 0.
  second.m_transmitState = 1;
  m_thread.Start(m_doc.get());  // receiving
  m_thread.Start(&second);      // running already: stays on the first document
  m_thread.Stop();
  m_thread.Start(&second);
  ASSERT_TRUE(PumpUntil([&] { return secondXmit.Count(2025) >= 3; }));
  // The second document and its window are destroyed when the test body returns, before TearDown,
  // so the worker has to end here.
  m_thread.Stop();
  EXPECT_EQ(Requests(), 0);
}

TEST_F(SignalThreadTest, AFailedOutputIsReportedOnTheUserInterfaceThreadAndTransmissionsGoOnPaced) {
  m_doc->m_pSettings->demoMode = 0;
  m_doc->m_fastDemo = 1;
  // Set before Start, so the worker goes straight to opening the output instead of falling back to
  // demo mode as a receiver.
  m_doc->m_transmitState = 1;
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return !m_shown.empty(); }));
  EXPECT_EQ(m_shown.front().text, "Bad Device ID\nIs Soundcard Present?");
  EXPECT_EQ(m_shown.front().style, static_cast<UINT>(MB_OK));
  EXPECT_EQ(m_shown.front().thread, GetCurrentThreadId());
  EXPECT_TRUE(m_thread.SoundCardFailed());
  EXPECT_FALSE(m_thread.Keyed());
  // Typed text still reaches the engine: the requests keep coming.
  const int before = Requests();
  // Counted from the failure onwards: with 2 requests before, it takes 5 to pass, so earlier ones
  // prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return Requests() >= before + 3; }));
  m_thread.Stop();
  EXPECT_EQ(m_doc->m_pSettings->demoMode, 0);  // the failure is not saved
  EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(SignalThreadTest, TheCpuFigureStaysWithinAPercentScale) {
  m_doc->m_fastDemo = 1;
  m_thread.Start(m_doc.get());
  // Waits for a positive average, so the range is not checked on a meter that has measured
  // nothing.
  ASSERT_TRUE(PumpUntil([&] { return CpuMeter::Process().AverageA() > 0; }));
  const int percent = CpuMeter::Process().Percent(true);
  EXPECT_GE(percent, 0);
  EXPECT_LE(percent, 100);
}

}  // namespace
