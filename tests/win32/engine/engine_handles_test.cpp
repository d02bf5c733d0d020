// The engine's window handle is trusted only while it is an engine window:
// a foreign or stale handle never gets the engine's messages or WM_CLOSE.
#include "engine/engine_link.h"
#include "engine_frame_fixture.h"
#include "support/message_pump.h"

namespace {

using enginetest::EngineFrameTest;
using enginetest::EngineWindowCount;
using Lines = std::vector<std::string>;

constexpr UINT kShowDisplay = 1090;
constexpr UINT kMmttySetup = 32796;
constexpr WPARAM kAnnounce = 0x8000;

LPARAM HandleValue(HWND window) {
  return static_cast<LPARAM>(static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(window)));
}

TEST_F(EngineFrameTest, AForeignWindowAnnouncedAsTheEngineIsNeverUsed) {
  Start("");
  SettledLog();
  HWND foreign = CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(foreign, nullptr);
  ClearLog();
  SendMessageA(Frame(), EngineLink::Message(), kAnnounce, HandleValue(foreign));
  SendMessageA(Frame(), WM_COMMAND, kMmttySetup, 0);
  // The setup request is posted; the engine's close below is sent and would
  // overtake it in the engine's queue.
  ASSERT_TRUE(WaitForLogLine("code 13 value 1"));
  SendMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  EXPECT_TRUE(IsWindow(foreign));  // never sent WM_CLOSE
  EXPECT_EQ(EngineWindowCount(), 1);
  EXPECT_EQ(SettledLog(), (Lines{"code 13 value 1", "close", "cmdline -t"}));
  DestroyWindow(foreign);
}

TEST_F(EngineFrameTest, AnEngineRestartedByHandIsClosedWhenTheAnnouncedOneIsGone) {
  Start("");
  SettledLog();
  // The announced engine ends by itself; the operator starts another one,
  // whose announcement has not been handled yet.
  CloseEngines();
  ClearLog();
  // Nothing here may handle this thread's messages before the click.
  ASSERT_GT(WinExec("MMTTY.EXE -r", SW_SHOWNOACTIVATE), 31u);  // returns once the engine waits for input
  for (int i = 0; i < 500 && EngineWindowCount() == 0; ++i) Sleep(10);
  MSG pending{};
  while (PeekMessageA(&pending, nullptr, EngineLink::Message(), EngineLink::Message(), PM_REMOVE)) {
  }
  ASSERT_EQ(EngineWindowCount(), 1);
  SendMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  EXPECT_EQ(EngineWindowCount(), 1);
  EXPECT_EQ(SettledLog(), (Lines{"cmdline -r", "close", "cmdline -t"}));
}

}  // namespace
