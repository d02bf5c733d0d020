// KORVEN.EXE with an engine that closes late or hangs, and with one that
// announces itself again and again as MMTTY does until it is answered.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "korven_session.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using e2e::KorvenSession;

constexpr char kOptions[] = "mmtty-standin-options.txt";
constexpr WPARAM kShowFullPanel = 1091;

int CountStarts(const std::vector<std::string>& log) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("cmdline", 0) == 0;
  }));
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
}

TEST(KorvenEngine, AHungEngineNeitherFreezesTheProgramNorKeepsItFromSaving) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  testsupport::WriteWholeFile(session.Folder().File(kOptions), "hang-on-close 120000\n");
  PostMessageA(session.MainWindow(), WM_COMMAND, kShowFullPanel, 0);
  ASSERT_TRUE(session.WaitForEngineLogLine("close hang 120000"));
  for (int probe = 0; probe < 3; ++probe) {
    EXPECT_TRUE(Answers(session.MainWindow())) << probe;
    testsupport::PumpFor(1000);
  }
  const ULONGLONG asked = GetTickCount64();
  PostMessageA(session.MainWindow(), WM_CLOSE, 0, 0);
  const long exitCode = session.Process().WaitForExit(60000);
  std::printf("[ figure ] KORVEN ended %llu ms after WM_CLOSE with the engine hung\n", GetTickCount64() - asked);
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(FindWindowA("TMmttyWd", nullptr), nullptr);  // still hung when the program had gone
  EXPECT_TRUE(testsupport::FileExists(session.Folder().File("Settings.dat")));
  EXPECT_EQ(CountStarts(session.EngineLog()), 1);  // closing: no new engine after the hung one
  DeleteFileA(session.Folder().File(kOptions).c_str());  // lets the stand-in go
}

TEST(KorvenEngine, CloseDuringTheWaitEndsTheProgramAfterTheRoutine) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  testsupport::WriteWholeFile(session.Folder().File(kOptions), "close-delay 1500\n");
  PostMessageA(session.MainWindow(), WM_COMMAND, kShowFullPanel, 0);
  PostMessageA(session.MainWindow(), WM_COMMAND, kShowFullPanel, 0);
  ASSERT_TRUE(session.WaitForEngineLogLine("close delayed 1500"));
  PostMessageA(session.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(session.Process().WaitForExit(30000), 0);
  EXPECT_TRUE(testsupport::FileExists(session.Folder().File("Settings.dat")));
  EXPECT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }, 15000));
  EXPECT_EQ(CountStarts(session.EngineLog()), 1);
}

}  // namespace

namespace {

TEST(KorvenEngine, TheChosenLookIsSavedAndUsedAtTheNextStart) {
  KorvenSession session;
  testsupport::WriteWholeFile(session.Folder().File("Mmtty.ini"),
                              "[Window]\r\nWindowTop=30\r\nWindowLeft=40\r\nWindowWidth=500\r\nWindowHeightRM=300\r\n");
  ASSERT_TRUE(session.Start());
  PostMessageA(session.MainWindow(), WM_COMMAND, 1095, 0);  // Q-Dock: the full panel
  ASSERT_TRUE(session.WaitForEngineLogLine("code 6 value 19661300"));
  ASSERT_EQ(session.Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(session.Folder().File("Settings.dat"));
  EXPECT_NE(settings.find("No Callsign Set\x05MMTTY.EXE -r -d\x05"), std::string::npos);

  DeleteFileA(session.Folder().File(KorvenSession::kEngineLog).c_str());
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.WaitForEngineLogLine("code 6 value 19661300"));
  std::vector<std::string> sequence;
  for (const std::string& line : session.EngineLog()) {
    if (line.rfind("code 0 ", 0) != 0 && line.rfind("code 32768 ", 0) != 0) sequence.push_back(line);
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{"cmdline -r", "close", "cmdline -r -d", "code 16 value 1",
                                                "code 5 value 1966120", "code 6 value 19661300"}));
}

}  // namespace

namespace {

int CountLines(const std::vector<std::string>& log, const std::string& wanted) {
  return static_cast<int>(std::count(log.begin(), log.end(), wanted));
}

int CountPrefixed(const std::vector<std::string>& log, const std::string& prefix) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    return line.rfind(prefix, 0) == 0;
  }));
}

HWND FocusOf(HWND window) {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) ? gui.hwndFocus : nullptr;
}

TEST(KorvenEngine, TheHandshakeSurvivesRepeatedAnnouncementsAndAnUnansweredEngineClosesItself) {
  constexpr int kRepeats = 4;
  constexpr DWORD kRemoteTimeoutMs = 3000;
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  KorvenSession session;
  testsupport::WriteWholeFile(session.Folder().File(kOptions),
                              "remote-timeout " + std::to_string(kRemoteTimeoutMs) + "\n");
  ASSERT_TRUE(session.Start());
  HWND engine = FindWindowA("TMmttyWd", nullptr);
  ASSERT_NE(engine, nullptr);
  const LPARAM engineValue = static_cast<LPARAM>(reinterpret_cast<LONG_PTR>(engine));
  // The engine's state after the first answer has come and gone.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Answers(session.MainWindow()); }));
  testsupport::PumpFor(500);
  const HWND focus = FocusOf(session.MainWindow());

  // Announcements that crossed the answer, as MMTTY repeats them every half
  // second: each is answered, and each answer brings the engine's state again.
  const auto announce = [&] {
    const int answered = CountPrefixed(session.EngineLog(), "code 0 value ");
    for (int i = 0; i < kRepeats; ++i) PostMessageA(session.MainWindow(), engineMessage, 0x8000, engineValue);
    return testsupport::PumpUntil(
        [&] { return CountPrefixed(session.EngineLog(), "code 0 value ") == answered + kRepeats; }, 15000);
  };
  ASSERT_TRUE(announce());
  testsupport::PumpFor(500);  // the state posts they brought
  EXPECT_EQ(CountPrefixed(session.EngineLog(), "code 3 "), 0) << "a state report was answered";
  EXPECT_EQ(FocusOf(session.MainWindow()), focus);

  // While transmitting, the repeated state is the transmit state: the
  // transmission goes on.
  PostMessageA(e2e::FindChildById(session.MainWindow(), 1060), BM_CLICK, 0, 0);  // Xmit
  ASSERT_TRUE(session.WaitForEngineLogLine("transmit"));
  ASSERT_TRUE(announce());
  testsupport::PumpFor(500);
  const std::vector<std::string> log = session.EngineLog();
  EXPECT_EQ(CountLines(log, "code 3 value 2"), 1);
  EXPECT_EQ(CountLines(log, "code 3 value 1"), 0);
  EXPECT_EQ(CountLines(log, "receive"), 0);
  const std::string shown = session.ControlText(1002);
  EXPECT_NE(shown.find("<<TX Started"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<<TX Ended"), std::string::npos) << shown;

  // Answered, the engine outlives its remote time-out.
  testsupport::PumpFor(kRemoteTimeoutMs + 500);
  EXPECT_TRUE(IsWindow(engine));
  EXPECT_EQ(CountLines(session.EngineLog(), "close unanswered"), 0);
  ASSERT_EQ(session.Close(), 0);
  ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }, 15000));

  // Unanswered (no program to answer it), it closes itself.
  DeleteFileA(session.Folder().File(KorvenSession::kEngineLog).c_str());
  testsupport::ChildProcess alone("\"" + session.Folder().File("MMTTY.EXE") + "\" -r", session.Folder().Path());
  ASSERT_TRUE(alone.Started());
  EXPECT_EQ(alone.WaitForExit(kRemoteTimeoutMs + 15000), 0);
  const std::vector<std::string> aloneLog = session.EngineLog();
  EXPECT_EQ(aloneLog, (std::vector<std::string>{"cmdline -r", "close unanswered", "close"}));
}

}  // namespace
