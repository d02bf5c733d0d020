// The signal thread over a sound card the test plays: a device that failed
// to open is tried again by the next Start.
#include <windows.h>

#include <gtest/gtest.h>

#include "signal_thread_fixture.h"
#include "support/fake_wave_driver.h"
#include "support/message_pump.h"

namespace {

using testsupport::PumpUntil;

class SignalThreadRestart : public psk_test::SignalThreadTest {
 protected:
  void SetUp() override {
    SignalThreadTest::SetUp();
    m_thread.SetWaveApi(m_driver.Api());
    m_doc->m_pSettings->demoMode = 0;
  }
  void TearDown() override {
    m_thread.Stop();  // before the driver goes
    SignalThreadTest::TearDown();
  }
  testsupport::FakeWaveDriver m_driver;
};

TEST_F(SignalThreadRestart, ADeviceThatFailedToOpenOpensOnTheNextStart) {
  m_driver.ScriptInputOpens({MMSYSERR_ALLOCATED});
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return !m_shown.empty(); }));
  EXPECT_EQ(m_shown.front().text, "Device already allocated");
  EXPECT_TRUE(m_thread.SoundCardFailed());
  m_thread.Stop();

  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return m_driver.InputOpens() == 2 && m_driver.InputQueued() == 3; }));
  EXPECT_FALSE(m_thread.SoundCardFailed());
  // It receives from the sound card: a filled buffer is read and handed back.
  ASSERT_TRUE(m_driver.FillInput(1000));
  EXPECT_TRUE(PumpUntil([&] { return m_driver.InputQueued() == 3; }));
  EXPECT_EQ(m_doc->m_pSettings->demoMode, 0);
  EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(SignalThreadRestart, RunningOutOfMemoryIsReportedAndEndsOnlyTheWorker) {
  m_driver.RunOutOfMemoryAtInputOpen();
  m_thread.Start(m_doc.get());
  ASSERT_TRUE(PumpUntil([&] { return !m_shown.empty(); }));
  EXPECT_EQ(m_shown.front().text, "Input Memory Error");
  EXPECT_EQ(m_shown.front().style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(m_shown.front().thread, GetCurrentThreadId());
  EXPECT_TRUE(PumpUntil([&] { return !m_thread.Running(); }));
  // The next start runs again, on the sound card.
  m_thread.Start(m_doc.get());
  EXPECT_TRUE(PumpUntil([&] { return m_driver.InputOpens() == 2 && m_driver.InputQueued() == 3; }));
  EXPECT_EQ(m_shown.size(), 1u);
}

}  // namespace
