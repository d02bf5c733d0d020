// The main window through menus without popups, minimising, the save dialog
// and the end of a Windows session: nothing the operator set is lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/tessel_doc.h"
#include "panes/receive_pane.h"
#include "resource.h"
#include "shell/main_frame.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

class MainWindowLifecycle : public testsupport::MainWindowFixture {
 protected:
  // The transmit-state and CPU panes after an idle refresh while transmitting.
  void ExpectLivePanes() {
    m_doc->m_transmitState = 1;
    m_frame->OnIdleUpdate();
    EXPECT_EQ(m_frame->StatusBar().GetPaneText(0), " Transmitting ");
    EXPECT_EQ(m_frame->StatusBar().GetPaneText(1), " CPU = 0% ");
  }
  std::string CurrentFolder() const {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
  }
  // Fields 11 to 13 of a "WindowPos" value.
  static std::string RowsOf(const std::string& windowPos) {
    int fields[13] = {};
    const int read = std::sscanf(windowPos.c_str(), "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", &fields[0], &fields[1],
                                 &fields[2], &fields[3], &fields[4], &fields[5], &fields[6], &fields[7], &fields[8],
                                 &fields[9], &fields[10], &fields[11], &fields[12]);
    if (read != 13) return "unreadable " + windowPos;
    return std::to_string(fields[10]) + ":" + std::to_string(fields[11]) + ":" + std::to_string(fields[12]);
  }
};

// A top-level command chosen from the menu bar opens no popup.
TEST_F(MainWindowLifecycle, PanesComeBackAfterATopLevelCommand) {
  Open();
  HWND frame = m_frame->m_hWnd;
  HMENU menu = GetMenu(frame);
  for (const UINT id : {ID_CLEAR_RCV, ID_CLEAR_XMIT, ID_HOTKEYS}) {
    SendMessageA(frame, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(id, MF_HILITE | MF_MOUSESELECT), reinterpret_cast<LPARAM>(menu));
    SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(frame, WM_EXITMENULOOP, FALSE, 0);
    ExpectLivePanes();
    m_doc->m_transmitState = 0;
    m_frame->OnIdleUpdate();
    EXPECT_EQ(m_frame->StatusBar().GetPaneText(0), " Receiving ") << id;
  }
}

// Tapping Alt highlights the menu bar and leaves it again: the real menu loop.
TEST_F(MainWindowLifecycle, PanesComeBackAfterAltIsTapped) {
  Open();
  static bool s_menuEntered = false;
  s_menuEntered = false;
  const UINT_PTR closer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE)) s_menuEntered = true;
    EndMenu();
  });
  PostMessageA(m_frame->m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
  testsupport::PumpFor(400);
  KillTimer(nullptr, closer);
  EXPECT_TRUE(s_menuEntered);
  ExpectLivePanes();
  UINT id = 0, style = 0;
  int width = 0;
  m_frame->StatusBar().GetPaneInfo(0, id, style, width);
  EXPECT_NE(width, 16384);
}

TEST_F(MainWindowLifecycle, ClosingWhileMinimisedKeepsTheRestoredRows) {
  Open("0:1:-1:-1:-1:-1:10:10:800:600:200:100:150");
  ASSERT_EQ(RowHeight(0), 200);
  ASSERT_EQ(RowHeight(1), 100);
  const int console = RowHeight(2);
  ASSERT_GE(console, 10);
  ShowWindow(m_frame->m_hWnd, SW_MINIMIZE);
  testsupport::PumpFor(50);
  ASSERT_TRUE(IsIconic(m_frame->m_hWnd));
  EXPECT_EQ(RowHeight(0), 200);
  const std::string saved = CloseAndReadWindowPos();
  EXPECT_EQ(RowsOf(saved), "200:100:" + std::to_string(console)) << saved;
}

TEST_F(MainWindowLifecycle, RestoringAfterAMinimisedStartShowsBothTextPanes) {
  Open("0:2:-1:-1:-1:-1:10:10:800:600:180:90:150");  // SW_SHOWMINIMIZED
  ASSERT_TRUE(IsIconic(m_frame->m_hWnd));
  ShowWindow(m_frame->m_hWnd, SW_RESTORE);
  testsupport::PumpFor(50);
  EXPECT_EQ(RowHeight(0), 180);
  EXPECT_EQ(RowHeight(1), 90);
  RECT receive{};
  GetClientRect(m_doc->m_hRcvWnd, &receive);
  EXPECT_EQ(receive.bottom, 180);
}

TEST_F(MainWindowLifecycle, StoredZeroRowsOpenAtTheMinimum) {
  Open("0:1:-1:-1:-1:-1:10:10:800:600:0:0:0");
  EXPECT_EQ(RowHeight(0), 10);
  EXPECT_EQ(RowHeight(1), 10);
  EXPECT_GE(RowHeight(2), 10);
  RECT receive{}, transmit{};
  GetClientRect(m_doc->m_hRcvWnd, &receive);
  GetClientRect(m_doc->m_hXmitWnd, &transmit);
  EXPECT_EQ(receive.bottom, 10);
  EXPECT_EQ(transmit.bottom, 10);
}

TEST_F(MainWindowLifecycle, RowsNeverGoBelowTheMinimumInATinyWindow) {
  Open("0:1:-1:-1:-1:-1:10:10:800:600:200:100:150");
  MoveWindow(m_frame->m_hWnd, 10, 10, 200, 60, TRUE);
  testsupport::PumpFor(30);
  for (int row = 0; row < 3; ++row) EXPECT_GE(RowHeight(row), 10) << row;
}

TEST_F(MainWindowLifecycle, SettingsFileStaysInTheFolderOfTheStart) {
  Open();
  testsupport::ScratchFolder elsewhere;
  m_doc->m_pSettings->callSign = "K6XYZ";
  ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.Path().c_str()));
  m_doc->OnCloseDocument();
  SetCurrentDirectoryA(m_folder.Path().c_str());
  EXPECT_FALSE(testsupport::FileExists(elsewhere.File("Settings.dat")));
  const std::string written = testsupport::ReadWholeFile(m_folder.File("Settings.dat"));
  EXPECT_NE(written.find("K6XYZ\x05"), std::string::npos);
}

// Answers the save dialog this thread shows as an operator does: first opens
// the target folder (typed into the name box), then saves under a name there.
std::string g_saveFolder;
std::string g_saveName;
int g_dialogSteps = 0;

BOOL CALLBACK AnswerSaveDialog(HWND window, LPARAM) {
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (std::string(cls) != "#32770" || !IsWindowVisible(window)) return TRUE;
  constexpr int kFileNameCombo = 0x47C;
  constexpr int kFileNameEdit = 0x480;
  const std::string& typed = g_dialogSteps == 0 ? g_saveFolder : g_saveName;
  ++g_dialogSteps;
  SetDlgItemTextA(window, kFileNameCombo, typed.c_str());
  SetDlgItemTextA(window, kFileNameEdit, typed.c_str());
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
  return FALSE;
}

TEST_F(MainWindowLifecycle, SaveRxTextAsKeepsTheWorkingFolder) {
  Open();
  m_doc->m_pRcvEdit->AppendAll("CQ DE W1AW");
  testsupport::ScratchFolder elsewhere;
  g_saveFolder = elsewhere.Path();
  g_saveName = "session.txt";
  g_dialogSteps = 0;
  const UINT_PTR answer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerSaveDialog, 0);
  });
  m_frame->RouteCommand(ID_FILE_SAVE_AS, nullptr);
  KillTimer(nullptr, answer);
  ASSERT_EQ(g_dialogSteps, 2);
  EXPECT_EQ(testsupport::ReadWholeFile(elsewhere.File("session.txt")), "CQ DE W1AW");
  EXPECT_EQ(CurrentFolder(), m_folder.Path());

  // The settings written at exit land beside the program, not beside the text.
  m_doc->OnCloseDocument();
  EXPECT_TRUE(testsupport::FileExists(m_folder.File("Settings.dat")));
  EXPECT_FALSE(testsupport::FileExists(elsewhere.File("Settings.dat")));
}

TEST_F(MainWindowLifecycle, SessionEndSavesWhatACloseSaves) {
  Open("0:1:-1:-1:-1:-1:10:10:800:600:200:100:150");
  m_doc->m_pSettings->callSign = "K6XYZ";
  m_app.WriteProfileString("Settings", "WindowPos", "");
  MoveWindow(m_frame->m_hWnd, 30, 40, 700, 500, TRUE);
  testsupport::PumpFor(20);

  EXPECT_NE(SendMessageA(m_frame->m_hWnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 0);
  SendMessageA(m_frame->m_hWnd, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);  // another program refused
  EXPECT_FALSE(testsupport::FileExists(m_folder.File("Settings.dat")));
  EXPECT_EQ(m_app.GetProfileString("Settings", "WindowPos"), "");

  SendMessageA(m_frame->m_hWnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  const std::string settingsAtEnd = testsupport::ReadWholeFile(m_folder.File("Settings.dat"));
  const std::string windowPosAtEnd = m_app.GetProfileString("Settings", "WindowPos");
  EXPECT_NE(settingsAtEnd.find("K6XYZ\x05"), std::string::npos);
  // 90 pixels less height came out of the receive row.
  EXPECT_NE(windowPosAtEnd.find(":30:40:730:540:110:100:"), std::string::npos) << windowPosAtEnd;

  // A normal close writes the same.
  DeleteFileA(m_folder.File("Settings.dat").c_str());
  EXPECT_EQ(CloseAndReadWindowPos(), windowPosAtEnd);
  EXPECT_EQ(testsupport::ReadWholeFile(m_folder.File("Settings.dat")), settingsAtEnd);
}

// The CPU pane shows the running signal engine's load: in fast demo each
// block's work is measured against 20 ms, so a working engine shows more
// than nothing.
TEST_F(MainWindowLifecycle, CpuPaneShowsTheRunningEnginesLoad) {
  Open();
  m_doc->m_fastDemo = 1;
  int percent = -1;
  const bool shown = testsupport::PumpUntil(
      [&] {
        m_frame->OnIdleUpdate();
        const std::string text = m_frame->StatusBar().GetPaneText(1);
        char tail = 0;
        return std::sscanf(text.c_str(), " CPU = %d%c", &percent, &tail) == 2 && tail == '%' &&
               text == " CPU = " + std::to_string(percent) + "% " && percent > 0;
      },
      30000);
  EXPECT_TRUE(shown) << m_frame->StatusBar().GetPaneText(1);
  EXPECT_LE(percent, 100);
  m_doc->m_fastDemo = 0;
}

}  // namespace
