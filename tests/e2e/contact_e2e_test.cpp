// A whole contact as the operator runs it, against the engine stand-in as
// MMTTY really behaves (it echoes what it sends at RTTY speed, reports its
// transmit state and returns to receive at a macro's stop) and the logger
// stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_ids.h"
#include "korven_session.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace e2e::control;

using e2e::FindChildByIdAndClass;
using e2e::KorvenSession;
using e2e::WindowText;

constexpr int kClearRx = 1092;
constexpr char kLoggerProgram[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecords[] = "dxbase-records.log";
constexpr DWORD kOnAirMs = 30000;  // a few seconds of RTTY on a busy machine

HWND WaitForDialog(const char* title) {
  HWND dialog = nullptr;
  testsupport::PumpUntil(
      [&] { return (dialog = FindWindowA("#32770", title)) != nullptr && IsWindowVisible(dialog); }, 15000);
  return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

void PressButton(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetDialogText(HWND dialog, int id, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The text between the n-th start marker's line and the end marker after it.
std::string BetweenMarkers(const std::string& shown, int n) {
  size_t start = std::string::npos;
  for (int i = 0, from = 0; i <= n; ++i, from = static_cast<int>(start) + 1) {
    start = shown.find("<<TX Started", from);
    if (start == std::string::npos) return "(no start marker)";
  }
  // The markers carry their own line feeds.
  const size_t lineEnd = shown.find("UTC>>\n", start);
  const size_t end = shown.find("\n<<TX Ended ", start);
  if (lineEnd == std::string::npos || end == std::string::npos || end < lineEnd) return "(no end marker)";
  const size_t begin = lineEnd + std::string("UTC>>\n").size();
  return shown.substr(begin, end - begin);
}

class Contact : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(kLoggerClass, nullptr), nullptr);
    ASSERT_TRUE(testsupport::CopyProgram(kLoggerProgram, m_session->Folder().Path(), kLoggerProgram));
    m_logger = std::make_unique<testsupport::ChildProcess>("\"" + m_session->Folder().File(kLoggerProgram) + "\"",
                                                           m_session->Folder().Path());
    ASSERT_TRUE(m_logger->Started());
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) != nullptr; }, 15000));
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_receive = FindChildByIdAndClass(m_main, kReceivePane, "RICHEDIT");
    m_transmit = FindChildByIdAndClass(m_main, kTransmitPane, "RICHEDIT");
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    ASSERT_NE(m_receive, nullptr);
    ASSERT_NE(m_transmit, nullptr);
    ASSERT_NE(m_call, nullptr);
    m_console = GetParent(m_call);
  }

  void TearDown() override {
    m_session.reset();
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, 5000);
  }

  void SetCallSign(const std::string& call) {
    PostMessageA(m_main, WM_COMMAND, kGeneralSetup, 0);
    HWND setup = WaitForDialog("General Setup");
    ASSERT_NE(setup, nullptr);
    SetDialogText(setup, kCallSignEdit, call);
    PressButton(setup, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", "General Setup") == nullptr; }));
  }

  void EditF4(const std::string& title, const std::string& text) {
    HWND f4 = FindChildByIdAndClass(m_main, kMacroF4, "Button");
    ASSERT_NE(f4, nullptr);
    RECT rect{};
    GetWindowRect(f4, &rect);
    PostMessageA(m_console, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f4), MAKELPARAM(rect.left + 4, rect.top + 4));
    HWND setup = WaitForDialog("F4 Set 1   Macro Setup Menu");
    ASSERT_NE(setup, nullptr);
    SetDialogText(setup, kMacroTitleEdit, title);
    SetDialogText(setup, kMacroTextEdit, text);
    PressButton(setup, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(f4) == "F4=" + title; }));
  }

  // A function key pressed in the transmit pane, as the keyboard delivers it.
  void PressFunctionKey(WPARAM key, LPARAM scanBits) {
    PostMessageA(m_transmit, WM_KEYDOWN, key, scanBits);
    PostMessageA(m_transmit, WM_KEYUP, key, static_cast<LPARAM>(0xC0000000u | static_cast<DWORD>(scanBits)));
  }

  void Type(HWND window, const std::string& text) {
    for (const char key : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(key), 1);
  }

  // The other station, as the engine decodes it.
  void Receive(const std::string& text) {
    const UINT engineMessage = RegisterWindowMessageA("MMTTY");
    for (const char c : text) PostMessageA(m_main, engineMessage, 0x8003, static_cast<unsigned char>(c));
  }

  int Count(const std::string& line) const {
    int count = 0;
    for (const std::string& logged : m_session->EngineLog()) count += logged == line ? 1 : 0;
    return count;
  }

  // Every character handed to the engine with code 4, in order.
  std::string SentToEngine() const {
    std::string sent;
    const std::string prefix = "code 4 value ";
    for (const std::string& line : m_session->EngineLog()) {
      if (line.rfind(prefix, 0) == 0) sent += static_cast<char>(std::stoi(line.substr(prefix.size())));
    }
    return sent;
  }

  // The engine has gone back to receive by itself `transmissions` times, and
  // the program followed: the end marker shown, the sent text gone.
  bool BackInReceive(int transmissions) const {
    return testsupport::PumpUntil(
        [&] {
          const std::string shown = WindowText(m_receive);
          int ended = 0;
          for (size_t at = shown.find("<<TX Ended"); at != std::string::npos; at = shown.find("<<TX Ended", at + 1)) {
            ++ended;
          }
          return Count("receive") == transmissions && ended == 1 && WindowText(m_transmit).empty();
        },
        kOnAirMs);
  }

  std::unique_ptr<KorvenSession> m_session = std::make_unique<KorvenSession>();
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  HWND m_main = nullptr;
  HWND m_receive = nullptr;
  HWND m_transmit = nullptr;
  HWND m_call = nullptr;
  HWND m_console = nullptr;
};

TEST_F(Contact, CqReplyExchangeAndLogAgainstTheEngineAsItIs) {
  SetCallSign("K1ABC");
  EditF4("CQ", "'start'CQ de 'mycall' k'stop'");
  SetForegroundWindow(m_main);

  // The CQ: F4, no other key. The engine sends it, echoes it and goes back to
  // receive at the stop; the program follows its report.
  PressFunctionKey(VK_F4, 0x003E0001);
  ASSERT_TRUE(BackInReceive(1)) << WindowText(m_receive) << "\n" << testing::PrintToString(m_session->EngineLog());
  const std::string afterCq = WindowText(m_receive);
  EXPECT_EQ(BetweenMarkers(afterCq, 0), "CQ DE K1ABC K") << afterCq;
  EXPECT_EQ(Count("code 3 value 2"), 1);
  EXPECT_EQ(Count("transmit"), 1);

  // The reply, captured by a double-click on its first word.
  PostMessageA(m_console, WM_COMMAND, MAKEWPARAM(kClearRx, BN_CLICKED), 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_receive).empty(); }));
  Receive("K6XYZ DE W7ABC? NO K6XYZ K6XYZ K\r");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_receive) == "K6XYZ DE W7ABC? NO K6XYZ K6XYZ K\r\n"; }))
      << WindowText(m_receive);
  const LPARAM firstWord = MAKELPARAM(4, 4);
  PostMessageA(m_receive, WM_LBUTTONDOWN, MK_LBUTTON, firstWord);
  PostMessageA(m_receive, WM_LBUTTONUP, 0, firstWord);
  PostMessageA(m_receive, WM_LBUTTONDBLCLK, MK_LBUTTON, firstWord);
  PostMessageA(m_receive, WM_LBUTTONUP, 0, firstWord);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call) == "K6XYZ"; })) << WindowText(m_call);

  // The exchange: typed text (with a percent sign, which RTTY cannot send),
  // then F6's default macro with the captured call, 'start' and 'stop'.
  SendMessageA(m_transmit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(m_transmit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Type(m_transmit, "ur 599 100% ");
  PressFunctionKey(VK_F6, 0x00400001);
  ASSERT_TRUE(BackInReceive(2)) << WindowText(m_receive) << "\n" << testing::PrintToString(m_session->EngineLog());
  // With "Use Slash Zero" on, the digit zero coming back shows slashed.
  EXPECT_EQ(BetweenMarkers(WindowText(m_receive), 0), "UR 599 1\xD8\xD8 K6XYZ DE K1ABC AR KK ") << WindowText(m_receive);

  // Log QSO.
  PostMessageA(m_console, WM_COMMAND, MAKEWPARAM(kLogQso, BN_CLICKED), 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    return !testsupport::ReadWholeFile(m_session->Folder().File(kRecords)).empty();
  }));
  const std::string records = testsupport::ReadWholeFile(m_session->Folder().File(kRecords));
  EXPECT_EQ(records.rfind("K6XYZ#", 0), 0u) << records;

  // Every character typed or sent by a macro, less the percent sign, went to
  // the engine once and in order; the engine never saw a lone "%".
  EXPECT_EQ(SentToEngine(), "CQ de K1ABC k\\ur 599 100 K6XYZ de K1ABC ar kk \\");
  EXPECT_EQ(Count("fault lone %"), 0);
  // Each transmission: one start from the program, one switch each way in the
  // engine, and the program's receive command after the engine's report.
  EXPECT_EQ(Count("code 3 value 2"), 2);
  EXPECT_EQ(Count("transmit"), 2);
  EXPECT_EQ(Count("receive"), 2);
  EXPECT_EQ(Count("code 3 value 1"), 2);
  EXPECT_EQ(Count("code 3 value 0"), 0);
}

}  // namespace
