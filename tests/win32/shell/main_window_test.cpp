#include <windows.h>

#include <gtest/gtest.h>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "panes/receive_pane.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

// The application's document, main window and views, built as at start-up
// in a folder without a settings file.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_folder.MakeCurrent();
    m_app.m_exeName = "KorvenMainWindowTest";
    m_app.m_nCmdShow = SW_SHOWNORMAL;
    m_app.RegisterDocTemplate();
    ASSERT_TRUE(m_app.OnFileNew());
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    m_doc = static_cast<CTesselDoc*>(m_app.DocTemplate()->GetDocument());
    testsupport::PumpFor(50);
  }
  void TearDown() override {
    if (m_app.m_pMainWnd) DestroyWindow(m_app.m_pMainWnd->m_hWnd);
    testsupport::PumpFor(20);
  }

  testsupport::ScratchFolder m_folder;
  CTesselApp m_app;
  CMainFrame* m_frame = nullptr;
  CTesselDoc* m_doc = nullptr;
};

TEST_F(MainWindowTest, ThreeRowsWithTheConsoleAtTheFormHeight) {
  HWND receive = GetDlgItem(GetDlgItem(m_frame->m_hWnd, 0xE900), 0xE900);
  ASSERT_NE(m_doc->m_pRcvEdit, nullptr);
  ASSERT_NE(m_doc->m_pXmitEdit, nullptr);
  ASSERT_NE(m_doc->m_pConsole, nullptr);
  RECT rcv{}, console{}, client{};
  GetWindowRect(m_doc->m_hRcvWnd, &rcv);
  GetWindowRect(m_doc->m_pConsole->m_hWnd, &console);
  GetClientRect(m_frame->m_hWnd, &client);
  EXPECT_NE(receive, nullptr);
  EXPECT_GT(rcv.bottom - rcv.top, 10);
  // The last row takes whatever the rows above leave.
  EXPECT_GE(console.bottom - console.top, m_doc->m_pConsole->TotalSize().cy);
  EXPECT_TRUE(IsWindowVisible(m_doc->m_hRcvWnd));
  EXPECT_TRUE(IsWindowVisible(m_doc->m_pConsole->m_hWnd));
  char title[128] = {};
  GetWindowTextA(m_frame->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "KORVEN 1.20 - - No Callsign Set");
}

}  // namespace
