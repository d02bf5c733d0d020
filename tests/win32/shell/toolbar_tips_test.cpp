// The toolbar's buttons carry tool tips and show their prompt in the status
// bar while the mouse is over them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "resource.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"

namespace {

struct Tip {
  UINT id;
  const char* tip;
  const char* prompt;
};

const Tip kTips[] = {
    {ID_FILE_SAVE, "Save Rx Text", "Save the receive window text"},
    {ID_EDIT_CUT, "Cut", "Cut the selection to the Clipboard"},
    {ID_EDIT_COPY, "Copy", "Copy the selection to the Clipboard"},
    {ID_EDIT_PASTE, "Paste", "Insert Clipboard contents"},
    {ID_MMTTY_HELP, "MMTTY Help", "Open the MMTTY help file"},
};

class ToolbarTips : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    Open();
    m_frame->RouteCommand(ID_VIEW_TOOLBAR, nullptr);
    m_toolBar = m_frame->ToolBar().m_hWnd;
    ASSERT_TRUE(IsWindowVisible(m_toolBar));
  }

  // What the frame answers when the toolbar's tool tip asks for a button's text.
  std::string TipText(UINT id) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(m_toolBar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = id;
    info.hdr.code = TTN_GETDISPINFOA;
    SendMessageA(m_frame->m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) return info.lpszText;
    return info.szText;
  }

  // Moves the mouse over the button at `index`, as the toolbar sees it.
  void HoverButton(int index) {
    RECT button{};
    ASSERT_TRUE(SendMessageA(m_toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)));
    SendMessageA(m_toolBar, WM_MOUSEMOVE, 0, MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    testsupport::PumpFor(20);
  }

  std::string Prompt() { return m_frame->StatusBar().GetPaneText(0); }

  HWND m_toolBar = nullptr;
};

TEST_F(ToolbarTips, EachButtonHasItsTip) {
  ASSERT_NE(SendMessageA(m_toolBar, TB_GETTOOLTIPS, 0, 0), 0);
  for (const Tip& t : kTips) EXPECT_EQ(TipText(t.id), t.tip) << t.id;
}

TEST_F(ToolbarTips, HoveringShowsTheButtonsPromptUntilTheMouseLeaves) {
  // Buttons 0, 2, 3, 4 and 6; 1 and 5 are separators.
  const int indexes[] = {0, 2, 3, 4, 6};
  for (int i = 0; i < 5; ++i) {
    HoverButton(indexes[i]);
    EXPECT_EQ(Prompt(), kTips[i].prompt) << kTips[i].id;
    m_frame->OnIdleUpdate();  // the idle refresh leaves the prompt alone
    EXPECT_EQ(Prompt(), kTips[i].prompt) << kTips[i].id;
  }
  SendMessageA(m_toolBar, WM_MOUSELEAVE, 0, 0);
  testsupport::PumpFor(20);
  m_frame->OnIdleUpdate();
  EXPECT_EQ(Prompt(), " Receiving ");
}

}  // namespace
