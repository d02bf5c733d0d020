// The close routine's wait: engines that close late, never or hang, and what
// the operator does while the program waits for the engine to go.
#include <algorithm>
#include <cstdio>

#include "engine_frame_fixture.h"
#include "support/message_pump.h"

namespace {

using enginetest::EngineFrameTest;
using enginetest::EngineWindowCount;
using Lines = std::vector<std::string>;

constexpr UINT kShowFullPanel = 1091;
constexpr UINT kShowDisplay = 1090;
constexpr UINT kQDock = 1095;
constexpr UINT kExit = 57665;

int Count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(EngineFrameTest, AnEngineIgnoringCloseIsGivenUpAfterTheWait) {
  Start("");
  SetEngineOptions("ignore-close\n");
  SettledLog();
  ClearLog();
  const ULONGLONG started = GetTickCount64();
  SendMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  const ULONGLONG waited = GetTickCount64() - started;
  std::printf("[ figure ] Show Display with an engine ignoring WM_CLOSE returned after %llu ms\n", waited);
  EXPECT_GE(waited, 5000u);  // 500 steps of at least 10 ms
  EXPECT_EQ(SettledLog(), (Lines{"close ignored", "cmdline -t"}));
  EXPECT_EQ(EngineWindowCount(), 2);  // the old one would not go
  EXPECT_EQ(ViewMode(), "MMTTY.EXE -t");
}

TEST_F(EngineFrameTest, AHungEngineDoesNotHoldTheProgram) {
  Start("");
  SetEngineOptions("hang-on-close 120000\n");
  SettledLog();
  ClearLog();
  const ULONGLONG started = GetTickCount64();
  SendMessageA(Frame(), WM_COMMAND, kShowFullPanel, 0);
  const ULONGLONG waited = GetTickCount64() - started;
  std::printf("[ figure ] Show Full Panel with a hung engine returned after %llu ms\n", waited);
  EXPECT_LT(waited, 60000u);  // far less than the hang
  ASSERT_TRUE(WaitForLogLine("cmdline -r"));
  const auto log = SettledLog();
  EXPECT_EQ(log.front(), "close hang 120000");
  EXPECT_EQ(Count(log, "cmdline -r"), 1);
}

TEST_F(EngineFrameTest, ASecondClickDuringTheWaitStartsNothing) {
  Start("");
  SetEngineOptions("close-delay 500\n");
  SettledLog();
  ClearLog();
  // The second click and Q-Dock arrive while the first click waits for the engine to go.
  PostMessageA(Frame(), WM_COMMAND, kShowFullPanel, 0);
  PostMessageA(Frame(), WM_COMMAND, kShowFullPanel, 0);
  PostMessageA(Frame(), WM_COMMAND, kQDock, 0);
  ASSERT_TRUE(WaitForLogLine("cmdline -r"));
  ASSERT_TRUE(testsupport::PumpUntil([] { return EngineWindowCount() == 1; }, 15000));
  EXPECT_EQ(SettledLog(), (Lines{"close delayed 500", "close", "cmdline -r"}));
  EXPECT_EQ(ViewMode(), "MMTTY.EXE -r");
}

// Sends the main window a moving notification when its own message comes up,
// as a drag of the window does in the middle of whatever runs.
LRESULT CALLBACK MoverProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) {
    RECT rect{};
    GetWindowRect(reinterpret_cast<HWND>(lParam), &rect);
    OffsetRect(&rect, 20, 0);
    SendMessageA(reinterpret_cast<HWND>(lParam), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&rect));
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

// Minimise and restore arriving while Show Full Panel waits: the last one is
// carried out after the routine, window and engine together.
struct HeldSysCase {
  const char* name;
  std::vector<WPARAM> commands;
  bool minimisedAfter;
  const char* lastLaunch;
};

class SysCommandsDuringWait : public EngineFrameTest, public testing::WithParamInterface<HeldSysCase> {};

TEST_P(SysCommandsDuringWait, KeepTheWindowAndTheEngineInStep) {
  const HeldSysCase& c = GetParam();
  Start("MMTTY.EXE -t");
  SetEngineOptions("close-delay 500\n");
  SettledLog();
  ClearLog();
  PostMessageA(Frame(), WM_COMMAND, kShowFullPanel, 0);
  for (WPARAM command : c.commands) PostMessageA(Frame(), WM_SYSCOMMAND, command, 0);
  // Show Full Panel's engine, then the one started for the held command.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Count(SettledLog(), "close") == 2; }, 15000));
  ASSERT_TRUE(WaitForLogLine(c.lastLaunch));
  ASSERT_TRUE(testsupport::PumpUntil([] { return EngineWindowCount() == 1; }, 15000));
  EXPECT_EQ(IsIconic(Frame()) != FALSE, c.minimisedAfter);
  EXPECT_EQ(SettledLog(), (Lines{"close delayed 500", "close", "cmdline -r", "close delayed 500", "close", c.lastLaunch}));
  EXPECT_EQ(ViewMode(), "MMTTY.EXE -r");  // the chosen look is kept
}

const HeldSysCase kHeldSysCases[] = {
    {"Minimise", {SC_MINIMIZE}, true, "cmdline -m"},
    {"MinimiseThenRestore", {SC_MINIMIZE, SC_RESTORE}, false, "cmdline -r"},
};

INSTANTIATE_TEST_SUITE_P(Held, SysCommandsDuringWait, testing::ValuesIn(kHeldSysCases),
                         [](const testing::TestParamInfo<HeldSysCase>& info) { return std::string(info.param.name); });

TEST_F(EngineFrameTest, AMoveDuringADockingWaitUndocksAfterTheRoutine) {
  Start("");
  SetEngineOptions("close-delay 300\n");
  SettledLog();
  WNDCLASSA wc{};
  wc.lpfnWndProc = MoverProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvenTestMover";
  RegisterClassA(&wc);
  HWND mover = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(mover, nullptr);
  ClearLog();
  PostMessageA(Frame(), WM_COMMAND, kQDock, 0);
  PostMessageA(mover, WM_APP, 0, reinterpret_cast<LPARAM>(Frame()));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return ViewMode() == "MMTTY.EXE -r"; }, 10000)) << ViewMode();
  ASSERT_TRUE(testsupport::PumpUntil([] { return EngineWindowCount() == 1; }, 15000));
  const Lines log = SettledLog();
  // Docked as asked, then undocked once because the window moved meanwhile.
  EXPECT_EQ(Count(log, "cmdline -r -d"), 1) << testing::PrintToString(log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{"close", "cmdline -r"})) << testing::PrintToString(log);
  DestroyWindow(mover);
}

TEST_F(EngineFrameTest, CancelEndsTheWaitAndTheNewEngineStarts) {
  Start("");
  SetEngineOptions("close-delay 4000\n");
  SettledLog();
  ClearLog();
  PostMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  PostMessageA(Frame(), WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitForLogLine("cmdline -t"));
  // Started while the old engine was still closing.
  EXPECT_EQ(SettledLog(), (Lines{"close delayed 4000", "cmdline -t"}));
  EXPECT_EQ(ViewMode(), "MMTTY.EXE -t");
}

// Ways to close the program while a wait runs.
struct CloseCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};

class CloseDuringWait : public EngineFrameTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringWait, IsCarriedOutAfterTheRoutine) {
  const CloseCase& c = GetParam();
  Start("");
  SetEngineOptions("close-delay 1000\n");
  SettledLog();
  ClearLog();
  DeleteFileA(m_folder.File("Settings.dat").c_str());
  PostMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  PostMessageA(Frame(), c.message, c.wParam, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return m_app.m_pMainWnd == nullptr; }, 20000));
  EXPECT_TRUE(testsupport::FileExists(m_folder.File("Settings.dat")));
  ASSERT_TRUE(testsupport::PumpUntil([] { return EngineWindowCount() == 0; }, 15000));
  // The program was closing: no engine was started any more.
  const Lines log = SettledLog();
  EXPECT_EQ(Count(log, "cmdline -t"), 0);
  EXPECT_EQ(log.front(), "close delayed 1000");
}

const CloseCase kCloseCases[] = {
    {"CloseMessage", WM_CLOSE, 0},
    {"CloseBox", WM_SYSCOMMAND, SC_CLOSE},  // the close box and Alt+F4 send WM_CLOSE at once
    {"ExitCommand", WM_COMMAND, kExit},
};

INSTANTIATE_TEST_SUITE_P(Closers, CloseDuringWait, testing::ValuesIn(kCloseCases),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(EngineFrameTest, QuitDuringTheWaitComesBackAfterTheRoutine) {
  Start("");
  SetEngineOptions("close-delay 1000\n");
  SettledLog();
  ClearLog();
  PostMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  PostQuitMessage(7);
  // The first message taken is the click; its routine holds the quit until it returns.
  MSG msg{};
  int quitCode = -1;
  bool routineDone = false;
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (GetTickCount64() < deadline && quitCode < 0) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_QUIT) {
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    DispatchMessageA(&msg);
    if (msg.message == WM_COMMAND && msg.hwnd == Frame()) routineDone = true;
  }
  EXPECT_EQ(quitCode, 7);
  EXPECT_TRUE(routineDone);
  EXPECT_EQ(Count(SettledLog(), "cmdline -t"), 0);
  EXPECT_TRUE(IsWindow(Frame()));
}

}  // namespace
