// What the signal thread may still touch while the program closes: the
// settings it moves and the text panes it posts to.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "psk/runtime/signal_thread_win32.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::FileExists;
using testsupport::PumpUntil;

// The settings are written only while the signal thread is between blocks,
// so what it moved in the block under way is what is saved.
TEST(SettingsAtClose, WaitForTheSignalThreadsBlockUnderWay) {
  testsupport::ScratchFolder folder;
  folder.MakeCurrent();
  CTesselDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_pSettings->receiveFrequency = 1000;
  // This thread plays the signal thread in the middle of a block.
  EnterCriticalSection(&doc.m_lock);
  std::thread closing([&] { doc.OnCloseDocument(); });
  const bool writtenMeanwhile = PumpUntil([&] { return FileExists(folder.File("Settings.dat")); }, 500);
  doc.m_pSettings->receiveFrequency = 1003;  // the frequency steering of that block
  LeaveCriticalSection(&doc.m_lock);
  closing.join();
  EXPECT_FALSE(writtenMeanwhile);
  StationSettings read;
  ASSERT_TRUE(read.Read(folder.File("Settings.dat")));
  EXPECT_EQ(read.receiveFrequency, 1003);
}

// Whether the signal thread still ran as each text pane's window went.
CTesselDoc* g_document = nullptr;
WNDPROC g_paneProcs[2] = {};
std::atomic<int> g_runningAsPaneWent[2] = {-1, -1};

template <int kPane>
LRESULT CALLBACK WatchPane(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    CTesselView* console = g_document ? g_document->m_pConsole : nullptr;
    CSignalThread* thread = console ? console->SignalThread() : nullptr;
    g_runningAsPaneWent[kPane] = thread && thread->Running() ? 1 : 0;
  }
  return CallWindowProcA(g_paneProcs[kPane], window, message, wParam, lParam);
}

class CloseOrder : public testsupport::MainWindowFixture {};

TEST_F(CloseOrder, TheSignalThreadHasStoppedBeforeTheTextPanesGo) {
  Open();
  CTesselView* console = m_doc->m_pConsole;
  ASSERT_TRUE(console && console->SignalThread());
  m_doc->m_fastDemo = 1;
  m_doc->m_transmitState = 1;  // posting to the transmit pane every block
  ASSERT_TRUE(PumpUntil([&] { return console->SignalThread()->Running(); }));
  g_document = m_doc;
  g_paneProcs[0] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_doc->m_hRcvWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPane<0>)));
  g_paneProcs[1] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_doc->m_hXmitWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPane<1>)));
  CloseAndReadWindowPos();
  g_document = nullptr;
  EXPECT_EQ(g_runningAsPaneWent[0], 0);
  EXPECT_EQ(g_runningAsPaneWent[1], 0);
}

}  // namespace
