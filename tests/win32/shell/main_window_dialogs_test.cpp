// The main window's common dialogs are owned by it: while one is open the
// main window takes no input and cannot be closed under it.
#include <windows.h>

#include <gtest/gtest.h>

#include "resource.h"
#include "support/main_window_fixture.h"
#include "support/operator_script.h"

namespace {

class MainWindowDialogs : public testsupport::MainWindowFixture, public testing::WithParamInterface<UINT> {};

TEST_P(MainWindowDialogs, AreOwnedByTheMainWindow) {
  Open();
  HWND owner = reinterpret_cast<HWND>(-1);
  bool frameEnabled = true;
  testsupport::OperatorScript script({[&](HWND dialog) {
    owner = GetWindow(dialog, GW_OWNER);
    frameEnabled = IsWindowEnabled(m_frame->m_hWnd) != FALSE;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  m_frame->RouteCommand(GetParam(), nullptr);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(owner, m_frame->m_hWnd);
  EXPECT_FALSE(frameEnabled);
  EXPECT_TRUE(IsWindowEnabled(m_frame->m_hWnd));  // given back once the dialog ends
}

INSTANTIATE_TEST_SUITE_P(FontsAndColours, MainWindowDialogs,
                         testing::Values(ID_RECV_FONT, ID_XMIT_FONT, ID_XMIT_SENT_FONT, ID_RECV_BKGND, ID_XMIT_BKGND));

}  // namespace
