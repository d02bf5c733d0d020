// The engine stand-in as a real process: its window, its announcement, its
// scripted reports to the terminal and its log of the codes it receives.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "standin_harness.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using standintest::ContainsInOrder;
using testsupport::PumpUntil;

constexpr char kBuiltName[] = "mmtty_standin.exe";
constexpr char kProgramName[] = "MMTTY.EXE";
constexpr char kEngineClass[] = "TMmttyWd";
constexpr char kLogName[] = "mmtty-standin.log";
constexpr char kScriptName[] = "mmtty-script.txt";
constexpr char kOptionsName[] = "mmtty-standin-options.txt";
constexpr char kTerminalClass[] = "KorvenStandinTestTerminal";

constexpr WPARAM kCodeHello = 0;
constexpr WPARAM kCodeAnnounce = 0x8000;
constexpr WPARAM kCodeStartFrequency = 0x8002;
constexpr WPARAM kCodeLevels = 0x800B;
constexpr WPARAM kCodeThreadId = 0x800F;
constexpr LPARAM kHalfWord = 65536;
constexpr DWORD kQuietPeriodMs = 500;

struct Report {
  WPARAM code;
  std::int32_t value;
  bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* os) { *os << "code 0x" << std::hex << r.code << std::dec << " value " << r.value; }

// A top-level window playing the terminal's main window: it collects every
// engine message it receives.
class TestTerminal {
 public:
  TestTerminal() {
    m_engineMessage = RegisterWindowMessageA("MMTTY");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kTerminalClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    m_window = CreateWindowExA(0, kTerminalClass, "terminal", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TestTerminal() { DestroyWindow(m_window); }
  TestTerminal(const TestTerminal&) = delete;
  TestTerminal& operator=(const TestTerminal&) = delete;

  HWND Window() const { return m_window; }
  UINT EngineMessage() const { return m_engineMessage; }
  // Announcements (0x8000) from any engine; their lParam is the engine's window.
  const std::vector<HWND>& Announcements() const { return m_announcements; }
  // What any engine broadcasts beside it at its start: its thread id (0x800F)
  // and 0x8002 with 0.
  const std::vector<Report>& StartBroadcasts() const { return m_startBroadcasts; }
  // Every other engine message, in arrival order.
  const std::vector<Report>& Reports() const { return m_reports; }
  // The same without the squelch and level reports.
  std::vector<Report> ReportsWithoutLevels() const {
    std::vector<Report> reports;
    for (const Report& r : m_reports) {
      if (r.code != kCodeLevels) reports.push_back(r);
    }
    return reports;
  }
  size_t LevelReports() const { return m_reports.size() - ReportsWithoutLevels().size(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestTerminal*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == self->m_engineMessage) {
      if (wParam == kCodeAnnounce) {
        self->m_announcements.push_back(reinterpret_cast<HWND>(lParam));
      } else if (wParam == kCodeThreadId || (wParam == kCodeStartFrequency && lParam == 0)) {
        self->m_startBroadcasts.push_back({wParam, static_cast<std::int32_t>(lParam)});
      } else {
        self->m_reports.push_back({wParam, static_cast<std::int32_t>(lParam)});
      }
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND m_window = nullptr;
  UINT m_engineMessage = 0;
  std::vector<HWND> m_announcements;
  std::vector<Report> m_startBroadcasts;
  std::vector<Report> m_reports;
};

class EngineStandinTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::CopyProgram(kBuiltName, m_folder.Path(), kProgramName));
    ASSERT_NE(m_terminal.Window(), nullptr);
  }

  void WriteScript(const std::string& text) { testsupport::WriteWholeFile(m_folder.File(kScriptName), text); }
  // Read by the stand-in when it starts.
  void WriteOptions(const std::string& text) { testsupport::WriteWholeFile(m_folder.File(kOptionsName), text); }

  // Starts MMTTY.EXE with `arguments` and waits for its announcement.
  void Start(const std::string& arguments) {
    const std::string program = m_folder.File(kProgramName);
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    m_process = std::make_unique<testsupport::ChildProcess>(commandLine, m_folder.Path());
    ASSERT_TRUE(m_process->Started());
    ASSERT_TRUE(PumpUntil([&] { return AnnouncedEngine(program) != nullptr; }, standintest::kStartTimeoutMs));
    m_engine = AnnouncedEngine(program);
  }

  // How often our engine has announced itself.
  size_t AnnouncementsOfOurs() const {
    return static_cast<size_t>(
        std::count(m_terminal.Announcements().begin(), m_terminal.Announcements().end(), m_engine));
  }

  void Post(WPARAM code, LPARAM value) {
    ASSERT_TRUE(PostMessageA(m_engine, m_terminal.EngineMessage(), code, value));
  }
  void Hello() { Post(kCodeHello, reinterpret_cast<LPARAM>(m_terminal.Window())); }

  std::vector<std::string> Log() const { return standintest::ReadLines(m_folder.File(kLogName)); }
  bool WaitForLog(const std::vector<std::string>& lines) {
    return PumpUntil([&] { return ContainsInOrder(Log(), lines); });
  }

  // Absence can only be seen by waiting: a script step due at once would have
  // been posted well within this time.
  bool ReportArrivesWithin(DWORD ms) {
    return PumpUntil([&] { return !m_terminal.Reports().empty(); }, ms);
  }

  void CloseAndExpectExit() {
    ASSERT_TRUE(PostMessageA(m_engine, WM_CLOSE, 0, 0));
    EXPECT_EQ(m_process->WaitForExit(standintest::kExitTimeoutMs), 0);
    const auto log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "close");
  }

  testsupport::ScratchFolder m_folder;
  TestTerminal m_terminal;
  std::unique_ptr<testsupport::ChildProcess> m_process;
  HWND m_engine = nullptr;

 private:
  // Other tests may run engines at the same time: only ours counts.
  HWND AnnouncedEngine(const std::string& program) const {
    for (HWND window : m_terminal.Announcements()) {
      if (lstrcmpiA(standintest::ProgramOf(window).c_str(), program.c_str()) == 0) return window;
    }
    return nullptr;
  }
};

struct LaunchCase {
  const char* name;
  const char* arguments;
  const char* logged;
  bool minimised;
  const char* captionPart;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class EngineStandinLaunch : public EngineStandinTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(EngineStandinLaunch, ShowsItsWindowLogsTheCommandLineAndClosesOnRequest) {
  const LaunchCase& c = GetParam();
  Start(c.arguments);
  EXPECT_EQ(standintest::ClassNameOf(m_engine), kEngineClass);
  EXPECT_EQ(GetAncestor(m_engine, GA_ROOT), m_engine);
  EXPECT_EQ(IsIconic(m_engine) != FALSE, c.minimised);
  EXPECT_NE(standintest::CaptionOf(m_engine).find(c.captionPart), std::string::npos)
      << standintest::CaptionOf(m_engine);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front(), c.logged);
  // Its own announcement, coming back through the broadcast, is not a received code.
  const std::string ownAnnouncement =
      "code 32768 value " + std::to_string(static_cast<std::int32_t>(reinterpret_cast<LPARAM>(m_engine)));
  Post(13, 1);
  ASSERT_TRUE(WaitForLog({"code 13 value 1"}));
  EXPECT_FALSE(ContainsInOrder(Log(), {ownAnnouncement}));
  CloseAndExpectExit();
}

const LaunchCase kLaunches[] = {
    {"FullPanel", "-r", "cmdline -r", false, "full panel"},
    {"Display", "-t", "cmdline -t", false, "display"},
    {"FullPanelDocked", "-r -d", "cmdline -r -d", false, "full panel (docked)"},
    {"DisplayDocked", "-t -d", "cmdline -t -d", false, "display (docked)"},
    {"Hidden", "-m", "cmdline -m", true, "MMTTY"},
    {"NoArguments", "", "cmdline", false, "full panel"},
    {"UnknownArguments", "-x  anything", "cmdline -x  anything", false, "full panel"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, EngineStandinLaunch, testing::ValuesIn(kLaunches),
                         [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(EngineStandinTest, ScriptReportsArriveInOrderAfterTheHello) {
  WriteScript(
      "# a contact's beginning\n"
      "0 text CQ\\r\\n\n"
      "20 char 0x130\n"
      "0 text \\xE9\n"
      "10 tx 1\n"
      "bad line\n"
      "10 freq 14085\n"
      "0 tx 0\n"
      "10 code 0x8001 0\n"
      "0 code 0x8002 7030\n");
  WriteOptions("quiet\n");  // only the script's reports
  Start("-r");
  Hello();
  const std::vector<Report> expected = {
      {0x8003, 'C'},   {0x8003, 'Q'},  {0x8003, '\r'},   {0x8003, '\n'}, {0x8003, 0x130}, {0x8003, 0xE9},
      {0x8004, 1},     {0x8013, 14085}, {0x8004, 0},     {0x8001, 0},    {0x8002, 7030},
  };
  ASSERT_TRUE(PumpUntil([&] { return m_terminal.Reports().size() >= expected.size(); }));
  EXPECT_EQ(m_terminal.Reports(), expected);
  EXPECT_TRUE(ContainsInOrder(Log(), {"cmdline -r", "script line 6 ignored"}));
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, ScriptWaitsForTheHello) {
  WriteScript("0 tx 1\n0 freq 7030\n");
  WriteOptions("quiet\n");  // only the script's reports
  Start("-r");
  Post(13, 1);
  ASSERT_TRUE(WaitForLog({"code 13 value 1"}));
  EXPECT_FALSE(ReportArrivesWithin(kQuietPeriodMs));
  Hello();
  ASSERT_TRUE(PumpUntil([&] { return m_terminal.Reports().size() >= 2; }));
  EXPECT_EQ(m_terminal.Reports(), (std::vector<Report>{{0x8004, 1}, {0x8013, 7030}}));
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, QuietWithoutScriptReportsNothing) {
  WriteOptions("quiet\n");
  Start("-r");
  Hello();
  Post(3, 2);
  ASSERT_TRUE(WaitForLog({"code 3 value 2"}));
  EXPECT_FALSE(ReportArrivesWithin(kQuietPeriodMs));
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, LogsEveryCodeWithItsSignedValue) {
  constexpr int kTop = 30;
  constexpr int kLeft = 40;
  constexpr int kHeight = 200;
  constexpr int kWidth = 300;
  const struct {
    WPARAM code;
    LPARAM value;
    const char* line;
  } posts[] = {
      {16, 1, "code 16 value 1"},
      {5, kTop * kHalfWord + kLeft, "code 5 value 1966120"},
      {6, kHeight * kHalfWord + kWidth, "code 6 value 13107500"},
      {3, 2, "code 3 value 2"},
      {4, 'A', "code 4 value 65"},
      {4, static_cast<signed char>('\xE9'), "code 4 value -23"},
      {4, 0x30, "code 4 value 48"},
      {3, 1, "code 3 value 1"},
      {3, 0, "code 3 value 0"},
      {13, 1, "code 13 value 1"},
      {99, -7, "code 99 value -7"},
  };
  Start("-t -d");
  Hello();
  std::vector<std::string> expected = {
      "cmdline -t -d",
      "code 0 value " + std::to_string(static_cast<std::int32_t>(reinterpret_cast<LPARAM>(m_terminal.Window())))};
  for (const auto& post : posts) {
    Post(post.code, post.value);
    expected.push_back(post.line);
  }
  ASSERT_TRUE(WaitForLog(expected)) << testsupport::ReadWholeFile(m_folder.File(kLogName));
  // Codes 5 and 6 place the window.
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(m_engine, &rect));
  EXPECT_EQ(rect.left, kLeft);
  EXPECT_EQ(rect.top, kTop);
  EXPECT_EQ(rect.right - rect.left, kWidth);
  EXPECT_EQ(rect.bottom - rect.top, kHeight);
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, LogAppendsAcrossLaunches) {
  Start("-r");
  CloseAndExpectExit();
  Start("-t -d");
  CloseAndExpectExit();
  EXPECT_TRUE(ContainsInOrder(Log(), {"cmdline -r", "close", "cmdline -t -d", "close"}));
}

// The terminal launches the engine with WinExec and posts the docking codes to all
// top-level windows at once: the window must already be there when WinExec returns.
TEST_F(EngineStandinTest, ReceivesBroadcastsRightAfterWinExecReturns) {
  m_folder.MakeCurrent();
  ASSERT_GT(WinExec("MMTTY.EXE -t -d", SW_SHOW), 31u);
  const UINT engineMessage = m_terminal.EngineMessage();
  ASSERT_TRUE(PostMessageA(HWND_BROADCAST, engineMessage, 16, 1));
  ASSERT_TRUE(PostMessageA(HWND_BROADCAST, engineMessage, 13, 1));
  ASSERT_TRUE(WaitForLog({"cmdline -t -d", "code 16 value 1", "code 13 value 1"}))
      << testsupport::ReadWholeFile(m_folder.File(kLogName));
  const HWND engine = standintest::FindWindowOf(kEngineClass, m_folder.File(kProgramName));
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(PostMessageA(engine, WM_CLOSE, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(engine); }, standintest::kExitTimeoutMs));
  EXPECT_EQ(Log().back(), "close");
}

// The engine as MMTTY is, with no options.

TEST_F(EngineStandinTest, RepeatsItsAnnouncementUntilAnsweredThenPostsItsState) {
  Start("-r");
  ASSERT_TRUE(PumpUntil([&] { return AnnouncementsOfOurs() >= 3; }));
  const DWORD thread = GetWindowThreadProcessId(m_engine, nullptr);
  EXPECT_NE(std::find(m_terminal.StartBroadcasts().begin(), m_terminal.StartBroadcasts().end(),
                      Report{kCodeThreadId, static_cast<std::int32_t>(thread)}),
            m_terminal.StartBroadcasts().end());
  EXPECT_NE(std::find(m_terminal.StartBroadcasts().begin(), m_terminal.StartBroadcasts().end(),
                      Report{kCodeStartFrequency, 0}),
            m_terminal.StartBroadcasts().end());
  EXPECT_TRUE(m_terminal.Reports().empty());  // nothing to the terminal before the answer

  Hello();
  const std::vector<Report> state = {
      {0x8005, 2125}, {0x8006, 170}, {0x8007, 4545}, {0x8008, 1},  {0x8011, 0}, {0x8012, 0},
      {0x8009, 1},    {0x800A, 1},   {0x800D, 32},   {0x800E, 0},  {0x8004, 0},
  };
  ASSERT_TRUE(PumpUntil([&] { return m_terminal.ReportsWithoutLevels().size() >= state.size(); }));
  EXPECT_EQ(m_terminal.ReportsWithoutLevels(), state);
  // Squelch and level, ten a second: a second holds several whatever the machine's load.
  const size_t levelsBefore = m_terminal.LevelReports();
  testsupport::PumpFor(1000);
  EXPECT_GE(m_terminal.LevelReports() - levelsBefore, 3u);
  // Answered: no more announcements.
  const size_t announced = AnnouncementsOfOurs();
  testsupport::PumpFor(1200);
  EXPECT_EQ(AnnouncementsOfOurs(), announced);
  // Every answer brings the state again.
  Hello();
  ASSERT_TRUE(PumpUntil([&] { return m_terminal.ReportsWithoutLevels().size() >= 2 * state.size(); }));
  EXPECT_EQ(m_terminal.ReportsWithoutLevels().back(), (Report{0x8004, 0}));
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, UnansweredItClosesItselfAfterTheRemoteTimeOut) {
  WriteOptions("remote-timeout 2000\n");
  Start("-r");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_engine); }, standintest::kExitTimeoutMs));
  EXPECT_EQ(m_process->WaitForExit(standintest::kExitTimeoutMs), 0);
  testsupport::PumpFor(50);
  EXPECT_GE(AnnouncementsOfOurs(), 3u);  // every half second until then
  EXPECT_TRUE(ContainsInOrder(Log(), {"cmdline -r", "close unanswered", "close"}));
}

TEST_F(EngineStandinTest, AnsweredItStaysPastTheRemoteTimeOut) {
  WriteOptions("remote-timeout 1000\n");
  Start("-r");
  Hello();
  EXPECT_FALSE(PumpUntil([&] { return !IsWindow(m_engine); }, 2500));
  CloseAndExpectExit();
  EXPECT_FALSE(ContainsInOrder(Log(), {"close unanswered"}));
}

// The characters that went out, as the terminal received them, and the state reports.
struct OnAir {
  std::string echo;
  std::vector<std::int32_t> states;
};

OnAir ReadOnAir(const std::vector<Report>& reports) {
  OnAir onAir;
  for (const Report& r : reports) {
    if (r.code == 0x8003) onAir.echo += static_cast<char>(r.value);
    if (r.code == 0x8004) onAir.states.push_back(r.value);
  }
  return onAir;
}

TEST_F(EngineStandinTest, TransmitsThroughItsConverterEchoesAndStopsAtTheBackslash) {
  WriteOptions("no-state-posts\nno-level-reports\n");
  Start("-r");
  Hello();
  Post(3, 2);
  Post(3, 2);  // already transmitting: no second report
  for (const char c : std::string("cq #de% k6xyz\\after")) Post(4, static_cast<unsigned char>(c));
  ASSERT_TRUE(PumpUntil([&] { return ReadOnAir(m_terminal.Reports()).states.size() >= 2; }));
  const OnAir onAir = ReadOnAir(m_terminal.Reports());
  EXPECT_EQ(onAir.echo, "CQ DE K6XYZ");
  EXPECT_EQ(onAir.states, (std::vector<std::int32_t>{1, 0}));
  // The state reports frame the echo.
  EXPECT_EQ(m_terminal.Reports().front(), (Report{0x8004, 1}));
  EXPECT_EQ(m_terminal.Reports().back(), (Report{0x8004, 0}));
  EXPECT_TRUE(ContainsInOrder(Log(), {"transmit", "fault lone %", "receive"}));
  CloseAndExpectExit();
}

TEST_F(EngineStandinTest, ReceiveAfterTheBufferAndAbortAtOnce) {
  WriteOptions("no-state-posts\nno-level-reports\n");
  Start("-r");
  Hello();
  Post(3, 2);
  for (const char c : std::string("tu")) Post(4, c);
  Post(3, 1);
  ASSERT_TRUE(PumpUntil([&] { return ReadOnAir(m_terminal.Reports()).states.size() >= 2; }));
  EXPECT_EQ(ReadOnAir(m_terminal.Reports()).echo, "TU");  // all of it before the receive report

  Post(3, 2);
  for (const char c : std::string("a long text that is cut off")) Post(4, c);
  Post(3, 0);
  ASSERT_TRUE(PumpUntil([&] { return ReadOnAir(m_terminal.Reports()).states.size() >= 4; }));
  EXPECT_EQ(ReadOnAir(m_terminal.Reports()).states, (std::vector<std::int32_t>{1, 0, 1, 0}));
  EXPECT_LT(ReadOnAir(m_terminal.Reports()).echo.size(), std::string("TUA LONG TEXT THAT IS CUT OFF").size());
  CloseAndExpectExit();
}

}  // namespace
