// The status bar tells the operator when the signal engine paces in demo
// mode because the sound card failed: no audio and no push-to-talk reach
// the radio then.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/tessel_view.h"
#include "psk/signal_thread_win32.h"
#include "resource.h"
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

}  // namespace
