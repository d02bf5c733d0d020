// The engine started, docked, hidden and moved by the main window, against
// the engine stand-in as MMTTY.EXE.
#include <functional>

#include "engine_frame_fixture.h"
#include "framework/view.h"
#include "support/message_pump.h"

namespace {

using enginetest::EngineFrameTest;
using enginetest::kEngineIni;
using enginetest::kPanelSize;
using enginetest::kDisplaySize;
using enginetest::kPosition;
using enginetest::kPrepare;
using Lines = std::vector<std::string>;

constexpr char kFull[] = "MMTTY.EXE -r";
constexpr char kDisplay[] = "MMTTY.EXE -t";
constexpr char kFullDocked[] = "MMTTY.EXE -r -d";
constexpr char kDisplayDocked[] = "MMTTY.EXE -t -d";

// ---- The first activation, for each stored view mode ----

struct StartCase {
  const char* name;
  const char* viewMode;
  const char* ini;  // null: no "Mmtty.ini"
  Lines log;
  const char* viewModeAfter;
};

class EngineStart : public EngineFrameTest, public testing::WithParamInterface<StartCase> {};

TEST_P(EngineStart, LaunchesByTheStoredViewMode) {
  const StartCase& c = GetParam();
  Start(c.viewMode, c.ini);
  EXPECT_EQ(SettledLog(), c.log);
  EXPECT_EQ(ViewMode(), c.viewModeAfter);
  EXPECT_EQ(enginetest::EngineWindowCount(), 1);
}

const StartCase kStartCases[] = {
    {"Empty", "", kEngineIni, {"cmdline -r"}, ""},  // nothing chosen yet: stays empty
    {"FullPanel", kFull, kEngineIni, {"cmdline -r"}, kFull},
    {"Display", kDisplay, kEngineIni, {"cmdline -t"}, kDisplay},
    {"DisplayDocked", kDisplayDocked, kEngineIni,
     {"cmdline -r", "close", "cmdline -t -d", kPrepare, kPosition, kDisplaySize}, kDisplayDocked},
    {"FullPanelDocked", kFullDocked, kEngineIni,
     {"cmdline -r", "close", "cmdline -r -d", kPrepare, kPosition, kPanelSize}, kFullDocked},
    // A fresh install without the window keys: prepared, but never moved or shrunk to nothing.
    {"DockedWithoutIni", kDisplayDocked, nullptr, {"cmdline -r", "close", "cmdline -t -d", kPrepare}, kDisplayDocked},
    {"DockedWithoutSize", kFullDocked, "[Window]\r\nWindowTop=30\r\nWindowLeft=40\r\nWindowWidth=500\r\n",
     {"cmdline -r", "close", "cmdline -r -d", kPrepare, kPosition}, kFullDocked},
    {"DockedWithZeroWidth", kDisplayDocked,
     "[Window]\r\nWindowTop=30\r\nWindowLeft=40\r\nWindowWidthS=0\r\nWindowHeightR=200\r\n",
     {"cmdline -r", "close", "cmdline -t -d", kPrepare, kPosition}, kDisplayDocked},
    {"DockedWithoutPosition", kDisplayDocked, "[Window]\r\nWindowWidthS=400\r\nWindowHeightR=200\r\n",
     {"cmdline -r", "close", "cmdline -t -d", kPrepare, kDisplaySize}, kDisplayDocked},
};

INSTANTIATE_TEST_SUITE_P(ViewModes, EngineStart, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// ---- Commands and main-window events on a running engine ----

struct EventCase {
  const char* name;
  const char* viewMode;                 // stored at start-up
  std::function<void(HWND)> prepare;    // before the log is cleared
  std::function<void(HWND)> event;
  Lines log;
  const char* viewModeAfter;
};

void Command(HWND frame, WPARAM id) {
  SendMessageA(frame, WM_COMMAND, id, 0);
}
void SystemCommand(HWND frame, WPARAM command) {
  SendMessageA(frame, WM_SYSCOMMAND, command, 0);
}
void Moving(HWND frame) {
  RECT rect{};
  GetWindowRect(frame, &rect);
  SendMessageA(frame, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&rect));
}
const auto kNoPreparation = [](HWND) {};
const auto kMinimise = [](HWND frame) { SystemCommand(frame, SC_MINIMIZE); };

class EngineEvent : public EngineFrameTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EngineEvent, RestartsTheEngineAsTheOperatorAsked) {
  const EventCase& c = GetParam();
  Start(c.viewMode);
  c.prepare(Frame());
  SettledLog();
  ClearLog();
  c.event(Frame());
  EXPECT_EQ(SettledLog(), c.log);
  EXPECT_EQ(ViewMode(), c.viewModeAfter);
  EXPECT_EQ(enginetest::EngineWindowCount(), 1);
}

const Lines kDockedDisplay = {"close", "cmdline -r", "close", "cmdline -t -d", kPrepare, kPosition, kDisplaySize};
const Lines kDockedFullPanel = {"close", "cmdline -r", "close", "cmdline -r -d", kPrepare, kPosition, kPanelSize};

const EventCase kEventCases[] = {
    {"ShowDisplayButton", kFull, kNoPreparation, [](HWND f) { Command(f, 1090); }, {"close", "cmdline -t"}, kDisplay},
    {"ShowFullPanelButton", kDisplay, kNoPreparation, [](HWND f) { Command(f, 1091); }, {"close", "cmdline -r"}, kFull},
    {"DisplayMenu", "", kNoPreparation, [](HWND f) { Command(f, 32793); }, {"close", "cmdline -t"}, kDisplay},
    {"FullPanelMenu", kDisplayDocked, kNoPreparation, [](HWND f) { Command(f, 32792); }, {"close", "cmdline -r"},
     kFull},
    {"HideKeepsTheViewMode", kDisplay, kNoPreparation, [](HWND f) { Command(f, 1083); }, {"close", "cmdline -m"},
     kDisplay},
    {"QDockFromTheDisplay", kDisplay, kNoPreparation, [](HWND f) { Command(f, 1095); }, kDockedDisplay, kDisplayDocked},
    // Only the separate display docks as the display.
    {"QDockFromTheDockedDisplay", kDisplayDocked, kNoPreparation, [](HWND f) { Command(f, 1095); }, kDockedFullPanel,
     kFullDocked},
    {"QDockFromTheFullPanel", kFull, kNoPreparation, [](HWND f) { Command(f, 1095); }, kDockedFullPanel, kFullDocked},
    {"MinimiseHides", kDisplayDocked, kNoPreparation, kMinimise, {"close", "cmdline -m"}, kDisplayDocked},
    {"RestoreWithoutAViewMode", "", kMinimise, [](HWND f) { SystemCommand(f, SC_RESTORE); }, {"close", "cmdline -r"},
     ""},
    {"RestoreTheFullPanel", kFull, kMinimise, [](HWND f) { SystemCommand(f, SC_RESTORE); }, {"close", "cmdline -r"},
     kFull},
    {"RestoreTheDisplay", kDisplay, kMinimise, [](HWND f) { SystemCommand(f, SC_RESTORE); }, {"close", "cmdline -t"},
     kDisplay},
    {"RestoreTheDockedDisplay", kDisplayDocked, kMinimise, [](HWND f) { SystemCommand(f, SC_RESTORE); },
     {"close", "cmdline -r", "close", "cmdline -t -d", kPrepare, kPosition, kDisplaySize}, kDisplayDocked},
    {"MaximiseTheDockedFullPanel", kFullDocked, kNoPreparation, [](HWND f) { SystemCommand(f, SC_MAXIMIZE); },
     kDockedFullPanel, kFullDocked},
    {"MaximiseWithoutAViewMode", "", kNoPreparation, [](HWND f) { SystemCommand(f, SC_MAXIMIZE | 2); },
     {"close", "cmdline -r"}, ""},
    // Every moving notification of one drag: only the first restarts the engine.
    {"MovingUndocksTheDisplayOnce", kDisplayDocked, kNoPreparation,
     [](HWND f) {
       Moving(f);
       Moving(f);
       Moving(f);
     },
     {"close", "cmdline -t"}, kDisplay},
    {"MovingUndocksTheFullPanel", kFullDocked, kNoPreparation, Moving, {"close", "cmdline -r"}, kFull},
    {"MovingLeavesASeparateEngine", kDisplay, kNoPreparation, Moving, {}, kDisplay},
};

INSTANTIATE_TEST_SUITE_P(Events, EngineEvent, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// ---- Move TTY ----

TEST_F(EngineFrameTest, MoveTtyDocksTheDisplayNearTheConsole) {
  Start(kFull);
  HWND console = m_frame->Splitter().GetPane(CMainFrame::kConsoleRow)->m_hWnd;
  RECT rect{};
  GetWindowRect(console, &rect);
  RECT frame{};
  GetWindowRect(Frame(), &frame);
  // Put the console's top-left corner at screen position (50, 400).
  SetWindowPos(Frame(), nullptr, frame.left + 50 - rect.left, frame.top + 400 - rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(console, &rect);
  ASSERT_EQ(rect.left, 50);
  ASSERT_EQ(rect.top, 400);
  SettledLog();
  ClearLog();
  SendMessageA(Frame(), WM_COMMAND, 1096, 0);
  // Left 150, top 500: 500 * 65536 + 150.
  EXPECT_EQ(SettledLog(),
            (Lines{"close", "cmdline -r", "close", "cmdline -t -d", kPrepare, "code 5 value 32768150", kDisplaySize}));
  EXPECT_EQ(ViewMode(), kDisplayDocked);
}

}  // namespace

namespace {

using enginetest::EngineFrameTest;

// The console's own buttons reach the main window's engine routines.
TEST_F(EngineFrameTest, ConsoleButtonsRunTheEngineRoutines) {
  Start("MMTTY.EXE -r");
  HWND console = m_frame->Splitter().GetPane(CMainFrame::kConsoleRow)->m_hWnd;
  struct Click {
    int id;
    std::vector<std::string> log;
    const char* viewModeAfter;
  };
  const Click clicks[] = {
      {1090, {"close", "cmdline -t"}, "MMTTY.EXE -t"},
      {1083, {"close", "cmdline -m"}, "MMTTY.EXE -t"},
      {1091, {"close", "cmdline -r"}, "MMTTY.EXE -r"},
      {1095, {"close", "cmdline -r", "close", "cmdline -r -d", enginetest::kPrepare, enginetest::kPosition,
              enginetest::kPanelSize},
       "MMTTY.EXE -r -d"},
  };
  for (const Click& click : clicks) {
    HWND button = GetDlgItem(console, click.id);
    ASSERT_NE(button, nullptr) << click.id;
    SettledLog();
    ClearLog();
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(SettledLog(), click.log) << click.id;
    EXPECT_EQ(ViewMode(), click.viewModeAfter) << click.id;
  }
}

}  // namespace
