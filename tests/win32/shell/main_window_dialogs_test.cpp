// The main window's common dialogs are owned by it: while one is open the
// main window takes no input and cannot be closed under it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "console/tessel_view.h"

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

namespace {

// The program's own dialogs open centred over the main window, wherever it is.
class ProgramDialogs : public testsupport::MainWindowFixture {};

TEST_F(ProgramDialogs, OpenCentredOverTheMainWindow) {
  Open();
  CTesselView* console = m_doc->m_pConsole;
  ASSERT_NE(console, nullptr);
  MoveWindow(m_frame->m_hWnd, 40, 30, 900, 700, TRUE);
  const struct {
    const char* name;
    std::function<void()> open;
  } dialogs[] = {
      {"About", [this] { m_frame->RouteCommand(ID_APP_ABOUT, nullptr); }},
      {"HotKeys", [this] { m_frame->RouteCommand(ID_HOTKEYS, nullptr); }},
      {"General Setup", [this] { m_frame->RouteCommand(ID_GENERAL_SETUP, nullptr); }},
      {"DemoMode", [this] { m_frame->RouteCommand(ID_DEMO_MODE, nullptr); }},
      {"Macro Setup", [console] { console->EditMacro(0); }},
  };
  for (const auto& dialog : dialogs) {
    RECT shown{};
    testsupport::OperatorScript script({[&](HWND box) {
      GetWindowRect(box, &shown);
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    }});
    dialog.open();
    ASSERT_TRUE(script.Finished()) << dialog.name;
    RECT frame{};
    GetWindowRect(m_frame->m_hWnd, &frame);
    // Centres agree to the pixel an odd difference of sizes leaves.
    EXPECT_NEAR((shown.left + shown.right) / 2.0, (frame.left + frame.right) / 2.0, 1.0) << dialog.name;
    EXPECT_NEAR((shown.top + shown.bottom) / 2.0, (frame.top + frame.bottom) / 2.0, 1.0) << dialog.name;
  }
}

}  // namespace
