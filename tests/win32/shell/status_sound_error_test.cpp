// The status bar tells the operator when the signal engine paces in demo
// mode because the sound card failed: no audio and no push-to-talk reach
// the radio then; and when the engine has ended after a fatal error.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/tessel_view.h"
#include "panes/transmit_pane.h"
#include "psk/runtime/signal_thread_win32.h"
#include "resource.h"
#include "support/fake_wave_driver.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"

namespace {

using testsupport::PumpUntil;

class SoundErrorStatus : public testsupport::MainWindowFixture {
 protected:
  std::string StatePane() {
    m_frame->OnIdleUpdate();
    return m_frame->StatusBar().GetPaneText(m_frame->StatusBar().CommandToIndex(ID_INDICATOR_TXSTATE));
  }
  bool ShowsState(const std::string& text) {
    return PumpUntil([&] { return StatePane() == text; });
  }
  testsupport::FakeWaveDriver m_driver;  // outlives the window and its signal thread
};

TEST_F(SoundErrorStatus, ShowsWhileTheEnginePacesAfterASoundErrorUntilTheNextStart) {
  Open();
  CSignalThread& signal = *m_doc->m_pConsole->SignalThread();
  std::vector<std::string> shown;
  signal.Stop();
  signal.SetMessageShower([&](const std::string& text, UINT) { shown.push_back(text); });
  m_doc->m_fastDemo = 1;
  m_doc->m_pSettings->demoMode = 0;
  m_doc->m_transmitState = 1;  // Wine has no sound device: the output cannot open
  signal.Start(m_doc);
  EXPECT_TRUE(ShowsState(" Transmitting - Demo (sound error) ")) << StatePane();
  m_doc->m_transmitState = 0;
  EXPECT_TRUE(ShowsState(" Receiving - Demo (sound error) ")) << StatePane();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), "Bad Device ID\nIs Soundcard Present?");
  // The next start tries the sound card again; without an input device the
  // engine falls back to demo mode as it always does, and that is no error.
  signal.Stop();
  signal.Start(m_doc);
  EXPECT_TRUE(ShowsState(" Receiving ")) << StatePane();
  EXPECT_TRUE(PumpUntil([&] { return m_doc->m_pSettings->demoMode == 1; }));
  EXPECT_FALSE(signal.SoundCardFailed());
}

// "Input Memory Error" ends the signal engine: the first pane says so, and
// the transmit pane paces its pump itself, until the engine starts again.
TEST_F(SoundErrorStatus, ShowsAnEngineThatEndedOnItsOwnUntilItStartsAgain) {
  Open();
  CSignalThread& signal = *m_doc->m_pConsole->SignalThread();
  std::vector<std::string> shown;
  signal.Stop();
  signal.SetMessageShower([&](const std::string& text, UINT) { shown.push_back(text); });
  signal.SetWaveApi(m_driver.Api());
  m_doc->m_pSettings->demoMode = 0;
  m_driver.RunOutOfMemoryAtInputOpen();
  signal.Start(m_doc);
  EXPECT_TRUE(ShowsState(" Receiving - PSK engine stopped ")) << StatePane();
  EXPECT_TRUE(m_doc->m_pXmitEdit->OwnPacing());
  m_doc->m_transmitState = 1;
  EXPECT_TRUE(ShowsState(" Transmitting - PSK engine stopped ")) << StatePane();
  m_doc->m_transmitState = 0;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), "Input Memory Error");

  signal.Start(m_doc);
  EXPECT_TRUE(ShowsState(" Receiving ")) << StatePane();
  EXPECT_TRUE(PumpUntil([&] { return !m_doc->m_pXmitEdit->OwnPacing(); }));
}

}  // namespace
