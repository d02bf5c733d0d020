// KORVEN.EXE with an engine that closes late or hangs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "korven_session.h"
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
