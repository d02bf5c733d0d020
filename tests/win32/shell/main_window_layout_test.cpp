// The main window's bars, status texts, placement memory and menu commands.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "framework/registry_profile.h"
#include "resource.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"

namespace {

// The main window as at start-up, with "WindowPos" given or absent.
class MainWindowLayout : public testsupport::MainWindowFixture {};

TEST_F(MainWindowLayout, FirstStartUsesDefaultRowsAndHidesTheToolbar) {
  Open(std::nullopt);
  EXPECT_FALSE(IsWindowVisible(m_frame->ToolBar().m_hWnd));
  EXPECT_TRUE(IsWindowVisible(m_frame->StatusBar().m_hWnd));
  EXPECT_FALSE(m_frame->StayOnTop());
  EXPECT_GT(RowHeight(0), RowHeight(1));  // a half and a third of what the form leaves
  EXPECT_EQ(m_frame->StatusBar().PaneCount(), 5);
  EXPECT_EQ(m_frame->StatusBar().CommandToIndex(104), 4);
  EXPECT_EQ(m_frame->StatusBar().GetPaneText(3), "                    ");
}

TEST_F(MainWindowLayout, StoredPlacementRowsAndStayOnTopAreRestored) {
  Open("32768:1:-1:-1:-1:-1:10:10:800:600:200:100:150");
  EXPECT_TRUE(m_frame->StayOnTop());
  EXPECT_TRUE(GetWindowLongA(m_frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(m_frame->m_hWnd, &placement));
  EXPECT_EQ(placement.rcNormalPosition.left, 10);
  EXPECT_EQ(placement.rcNormalPosition.top, 10);
  EXPECT_EQ(placement.rcNormalPosition.right, 800);
  EXPECT_EQ(placement.rcNormalPosition.bottom, 600);
  EXPECT_FALSE(IsZoomed(m_frame->m_hWnd));
  EXPECT_EQ(RowHeight(0), 200);
  EXPECT_EQ(RowHeight(1), 100);

  const std::string saved = CloseAndReadWindowPos();
  EXPECT_EQ(saved.rfind("32768:1:", 0), 0u) << saved;
  EXPECT_NE(saved.find(":10:10:800:600:200:100:"), std::string::npos) << saved;
}

TEST_F(MainWindowLayout, TwelveFieldsAreIgnoredEntirely) {
  Open("32768:1:-1:-1:-1:-1:10:10:800:600:200:100");
  EXPECT_FALSE(m_frame->StayOnTop());
  EXPECT_FALSE(GetWindowLongA(m_frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(RowHeight(0), 200);
}

TEST_F(MainWindowLayout, ClosingMaximisedRemembersToOpenMaximised) {
  Open(std::nullopt);
  ShowWindow(m_frame->m_hWnd, SW_MAXIMIZE);
  testsupport::PumpFor(50);
  ASSERT_TRUE(IsZoomed(m_frame->m_hWnd));
  const std::string saved = CloseAndReadWindowPos();
  unsigned flags = 0;
  int show = 0;
  ASSERT_EQ(std::sscanf(saved.c_str(), "%u:%i:", &flags, &show), 2) << saved;
  EXPECT_TRUE(flags & WPF_RESTORETOMAXIMIZED);
  EXPECT_EQ(show, SW_SHOWMAXIMIZED);
  EXPECT_FALSE(flags & 0x8000);
}

TEST_F(MainWindowLayout, StayOnTopCommandFlipsTheFlagAndTheCheckMark) {
  Open(std::nullopt);
  CCmdUI before(ID_STAY_ON_TOP);
  ASSERT_TRUE(m_frame->RouteCommand(ID_STAY_ON_TOP, &before));
  EXPECT_EQ(before.m_check, 0);
  ASSERT_TRUE(m_frame->RouteCommand(ID_STAY_ON_TOP, nullptr));
  EXPECT_TRUE(m_frame->StayOnTop());
  EXPECT_TRUE(GetWindowLongA(m_frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  CCmdUI after(ID_STAY_ON_TOP);
  m_frame->RouteCommand(ID_STAY_ON_TOP, &after);
  EXPECT_EQ(after.m_check, 1);
  m_frame->RouteCommand(ID_STAY_ON_TOP, nullptr);
  EXPECT_FALSE(GetWindowLongA(m_frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainWindowLayout, UnhandledShortcutsDoNothing) {
  Open(std::nullopt);
  for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT}) {
    CCmdUI ui(id);
    EXPECT_FALSE(m_frame->RouteCommand(id, &ui)) << id;
    EXPECT_FALSE(m_frame->RouteCommand(id, nullptr)) << id;
  }
  // Through the accelerator table, as the keys arrive: nothing changes.
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 1), 0);
  EXPECT_TRUE(IsWindow(m_frame->m_hWnd));
  EXPECT_EQ(m_app.DocTemplate()->GetDocument(), m_doc);
}

TEST_F(MainWindowLayout, ToolbarToggleShowsItAndItIsRemembered) {
  Open(std::nullopt);
  m_frame->RouteCommand(ID_VIEW_TOOLBAR, nullptr);
  EXPECT_TRUE(IsWindowVisible(m_frame->ToolBar().m_hWnd));
  EXPECT_EQ(SendMessageA(m_frame->ToolBar().m_hWnd, TB_BUTTONCOUNT, 0, 0), 7);
  SendMessageA(m_frame->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(m_app.GetProfileString("ControlBars\\State", "ToolBar"), "1");
}

TEST_F(MainWindowLayout, StatusPanesFollowTheTransmitStateAndClock) {
  Open(std::nullopt);
  CStatusBar& bar = m_frame->StatusBar();
  m_frame->OnIdleUpdate();
  EXPECT_EQ(bar.GetPaneText(0), " Receiving ");
  EXPECT_EQ(bar.GetPaneText(1), " CPU = 0% ");
  EXPECT_EQ(bar.GetPaneText(2), "                 ");
  const std::string clock = bar.GetPaneText(4);
  EXPECT_EQ(clock.substr(clock.size() - 5), " UTC ") << clock;

  m_doc->m_transmitState = 1;
  m_frame->OnIdleUpdate();
  EXPECT_EQ(bar.GetPaneText(0), " Transmitting ");  // demo mode is on by default
  m_doc->m_pSettings->demoMode = 0;
  m_frame->OnIdleUpdate();
  EXPECT_EQ(bar.GetPaneText(0), "Transmitting ");
  m_doc->m_pSettings->localTime = 1;
  m_frame->OnIdleUpdate();
  const std::string local = bar.GetPaneText(4);
  EXPECT_TRUE(local.find(" AM ") != std::string::npos || local.find(" PM ") != std::string::npos) << local;
}

TEST_F(MainWindowLayout, MenuTimeStatusPaneStretchesAndComesBack) {
  Open(std::nullopt);
  CStatusBar& bar = m_frame->StatusBar();
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(0, id, style, width);
  HMENU menu = GetMenu(m_frame->m_hWnd);
  SendMessageA(m_frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(menu));
  SendMessageA(m_frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(menu, 0)), 0);
  UINT openId = 0, openStyle = 0;
  int openWidth = 0;
  bar.GetPaneInfo(0, openId, openStyle, openWidth);
  EXPECT_EQ(openWidth, 16384);
  EXPECT_EQ(openStyle, CStatusBar::kNoBorders | CStatusBar::kStretch);
  SendMessageA(m_frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(ID_CLEAR_RCV, 0), reinterpret_cast<LPARAM>(menu));
  EXPECT_EQ(bar.GetPaneText(0), "Clear Receive window");
  SendMessageA(m_frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  UINT backId = 0, backStyle = 0;
  int backWidth = 0;
  bar.GetPaneInfo(0, backId, backStyle, backWidth);
  EXPECT_EQ(backId, id);
  EXPECT_EQ(backStyle, style);
  EXPECT_EQ(backWidth, width);
}

}  // namespace

namespace {

UINT ItemState(HMENU menu, UINT id) {
  return GetMenuState(menu, id, MF_BYCOMMAND);
}

TEST_F(MainWindowLayout, MenuItemsFollowTheirHandlers) {
  Open(std::nullopt);
  HMENU menu = GetMenu(m_frame->m_hWnd);
  HMENU file = GetSubMenu(menu, 0);
  HMENU settings = GetSubMenu(menu, 3);
  SendMessageA(m_frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  SendMessageA(m_frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), 3);
  EXPECT_FALSE(ItemState(file, ID_APP_EXIT) & MF_GRAYED);
  EXPECT_FALSE(ItemState(file, ID_FILE_SAVE) & MF_GRAYED);     // the document saves
  EXPECT_FALSE(ItemState(file, ID_FILE_SAVE_AS) & MF_GRAYED);
  EXPECT_FALSE(ItemState(settings, ID_MMTTY_SETUP) & MF_GRAYED);
  EXPECT_FALSE(ItemState(settings, ID_STAY_ON_TOP) & MF_CHECKED);
  m_frame->RouteCommand(ID_STAY_ON_TOP, nullptr);
  SendMessageA(m_frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), 3);
  EXPECT_TRUE(ItemState(settings, ID_STAY_ON_TOP) & MF_CHECKED);
}

}  // namespace
