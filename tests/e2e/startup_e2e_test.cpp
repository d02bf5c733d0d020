// KORVEN.EXE started in a folder with the engine stand-in as MMTTY.EXE.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control_ids.h"
#include "korven_session.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace e2e::control;

using e2e::KorvenSession;


TEST(KorvenStartup, CompletesTheEngineHandshakeAndMarksItsWindow) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  const auto log = session.EngineLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "cmdline -r");  // the full panel for an empty view mode

  char title[256] = {};
  GetWindowTextA(session.MainWindow(), title, sizeof title);
  EXPECT_STREQ(title, "KORVEN 1.20 - - No Callsign Set");
  EXPECT_EQ(GetPropA(session.MainWindow(), "KORVEN"), reinterpret_cast<HANDLE>(1));

  // The engine block exists while KORVEN runs.
  HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, "MMTTY");
  ASSERT_NE(block, nullptr);
  const char* bytes = static_cast<const char*>(MapViewOfFile(block, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(bytes, nullptr);
  EXPECT_STREQ(bytes + 4, "KORVEN/MMTTY engine");
  UnmapViewOfFile(bytes);
  CloseHandle(block);

  EXPECT_EQ(session.Close(), 0);
  EXPECT_TRUE(session.WaitForEngineLogLine("close"));
}

TEST(KorvenStartup, ReceivedCharactersReachTheReceivePane) {
  KorvenSession session(
      "100 text CQ CQ DE W1AW\\r\\n\n"
      "10 char 0x30\n"      // exactly zero: shown slashed
      "10 char 0x130\n"     // low byte zero: slashed by the pane's own rule
      "10 text AB\\x08C\n"  // backspace removes the B
      "10 char 0x07\n");    // other control codes are dropped
  ASSERT_TRUE(session.Start());
  EXPECT_TRUE(session.WaitForControlText(kReceivePane, "CQ CQ DE W1AW\r\n\xD8\xD8" "AC"))
      << session.ControlText(kReceivePane);
}

TEST(KorvenStartup, EngineTransmitReportsAreAnsweredWithTransmitCommands) {
  KorvenSession session(
      "100 tx 1\n"
      "50 tx 2\n"  // not a state: ignored
      "50 tx 0\n"
      "50 code 0x8001 0\n");
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.WaitForEngineLogLine("code 3 value 1"));
  const auto answers = [&] {
    int count = 0;
    for (const std::string& line : session.EngineLog()) count += line.rfind("code 0 ", 0) == 0;
    return count;
  };
  ASSERT_TRUE(testsupport::PumpUntil([&] { return answers() == 2; }, 10000));
  PostMessageA(session.MainWindow(), WM_USER, 0, 0xE9);
  ASSERT_TRUE(session.WaitForEngineLogLine("code 4 value 233"));

  std::vector<std::string> codes;
  for (const std::string& line : session.EngineLog()) {
    if (line.rfind("code ", 0) == 0) codes.push_back(line.substr(0, line.find(' ', 5)));
  }
  // answer, transmit, receive, the repeated answer, then the forwarded character
  EXPECT_EQ(codes, (std::vector<std::string>{"code 0", "code 3", "code 3", "code 0", "code 4"}));
  const auto log = session.EngineLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "code 3 value 2"), log.end());
}

TEST(KorvenStartup, SecondCopyRaisesTheFirstAndEnds) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  ShowWindow(session.MainWindow(), SW_MINIMIZE);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return IsIconic(session.MainWindow()) != 0; }, 5000));

  auto second = session.StartAnotherCopy();
  ASSERT_TRUE(second->Started());
  EXPECT_EQ(second->WaitForExit(20000), 0);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return IsIconic(session.MainWindow()) == 0; }, 5000));
  EXPECT_TRUE(session.Process().Running());

  // The second copy never started an engine of its own.
  int starts = 0;
  for (const std::string& line : session.EngineLog()) starts += line.rfind("cmdline", 0) == 0;
  EXPECT_EQ(starts, 1);
}

TEST(KorvenStartup, WritesTheSettingsFileAtExit) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  EXPECT_FALSE(testsupport::FileExists(session.Folder().File("Settings.dat")));
  EXPECT_EQ(session.Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(session.Folder().File("Settings.dat"));
  EXPECT_EQ(settings.rfind("1:1:1:1:0:1:0:1:1:1:1\r\n200:25:0:1000:1000:1:0:1000:1:1000:1:0:0\r\n", 0), 0u);
  // The start-up launch of the full panel does not record a view mode.
  const std::string tail = std::string("No Callsign Set\x05\x05") + "0:\r\n";
  ASSERT_GE(settings.size(), tail.size());
  EXPECT_EQ(settings.substr(settings.size() - tail.size()), tail);
}

}  // namespace

namespace {

TEST(KorvenCapture, DoubleClickedCallLandsInTheCallField) {
  e2e::KorvenSession session("100 text W1AW DE K6XYZ K6XYZ K\\r\\n\n");
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.WaitForControlText(kReceivePane, "W1AW DE K6XYZ K6XYZ K\r\n"));
  HWND receive = e2e::FindChildById(session.MainWindow(), kReceivePane);
  ASSERT_NE(receive, nullptr);
  // The call field shares its id with the display's hidden placeholder (a
  // static that comes first): the field is the rich edit among them.
  constexpr int kCallField = 1004;
  const HWND callField = e2e::FindChildByIdAndClass(session.MainWindow(), kCallField, "RICHEDIT");
  ASSERT_NE(callField, nullptr);
  EXPECT_EQ(e2e::WindowText(callField), "");
  const LPARAM firstWord = MAKELPARAM(4, 4);  // inside the first character of the first line
  PostMessageA(receive, WM_LBUTTONDOWN, MK_LBUTTON, firstWord);
  PostMessageA(receive, WM_LBUTTONUP, 0, firstWord);
  PostMessageA(receive, WM_LBUTTONDBLCLK, MK_LBUTTON, firstWord);
  PostMessageA(receive, WM_LBUTTONUP, 0, firstWord);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return e2e::WindowText(callField) == "W1AW"; }, 15000))
      << e2e::WindowText(callField);
}

}  // namespace
