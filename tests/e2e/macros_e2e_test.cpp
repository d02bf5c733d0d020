// Macros, Macro Setup and General Setup in the running program, against the
// engine and logger stand-ins.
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

constexpr int kMacroF1 = 1017;
constexpr int kMacroSetLabel = 1100;
constexpr UINT kStayOnTop = 1;
constexpr char kLoggerProgram[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecords[] = "dxbase-records.log";
constexpr char kTitlePrefix[] = "KORVEN 1.20 - - ";

// A dialog of the program, once shown (it shows only after it has initialised its controls).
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

// The running program with handles to the controls the tests use.
class MacroSession : public testing::Test {
 protected:
  void SetUp() override { StartKorven(); }

  void StartKorven() {
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_transmit = FindChildByIdAndClass(m_main, kTransmitPane, "RICHEDIT");
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    m_name = FindChildByIdAndClass(m_main, kNameField, "RICHEDIT");
    m_f4 = FindChildByIdAndClass(m_main, kMacroF4, "Button");
    ASSERT_NE(m_transmit, nullptr);
    ASSERT_NE(m_call, nullptr);
    ASSERT_NE(m_name, nullptr);
    ASSERT_NE(m_f4, nullptr);
  }

  void StartLogger() {
    ASSERT_TRUE(testsupport::CopyProgram(kLoggerProgram, m_session->Folder().Path(), kLoggerProgram));
    m_logger = std::make_unique<testsupport::ChildProcess>("\"" + m_session->Folder().File(kLoggerProgram) + "\"",
                                                           m_session->Folder().Path());
    ASSERT_TRUE(m_logger->Started());
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) != nullptr; }, 15000));
  }

  void TearDown() override {
    m_session.reset();
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, 5000);
  }

  // Clicks into a QSO field and types, as the operator would.
  void EnterField(HWND field, const std::string& text) {
    SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    for (const char key : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 1);
  }

  std::string Title() const { return WindowText(m_main); }

  // Every character the engine stand-in was handed with code 4, in order.
  std::string SentToEngine() const {
    std::string sent;
    const std::string prefix = "code 4 value ";
    for (const std::string& line : m_session->EngineLog()) {
      if (line.rfind(prefix, 0) == 0) sent += static_cast<char>(std::stoi(line.substr(prefix.size())));
    }
    return sent;
  }

  std::vector<std::string> Records() const {
    std::vector<std::string> records;
    const std::string bytes = testsupport::ReadWholeFile(m_session->Folder().File(kRecords));
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
      records.push_back(bytes.substr(start, end - start));
    }
    return records;
  }

  bool EngineLogHas(const std::string& line) const {
    for (const std::string& logged : m_session->EngineLog()) {
      if (logged == line) return true;
    }
    return false;
  }

  // Right-click on macro button F4 as the console sees it.
  void RightClickF4() {
    RECT rect{};
    GetWindowRect(m_f4, &rect);
    PostMessageA(GetParent(m_f4), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_f4),
                 MAKELPARAM(rect.left + 4, rect.top + 4));
  }

  // Gives F4 a new title and text through the Macro Setup dialog.
  void EditF4(const std::string& title, const std::string& text) {
    RightClickF4();
    HWND setup = WaitForDialog("F4 Set 1   Macro Setup Menu");
    ASSERT_NE(setup, nullptr);
    SetDialogText(setup, kMacroTitleEdit, title);
    SetDialogText(setup, kMacroTextEdit, text);
    PressButton(setup, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_f4) == "F4=" + title; }));
  }

  void ClickF4() {
    PostMessageA(GetParent(m_f4), WM_COMMAND, MAKEWPARAM(kMacroF4, BN_CLICKED), reinterpret_cast<LPARAM>(m_f4));
  }

  std::unique_ptr<KorvenSession> m_session = std::make_unique<KorvenSession>();
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  HWND m_main = nullptr;
  HWND m_transmit = nullptr;
  HWND m_call = nullptr;
  HWND m_name = nullptr;
  HWND m_f4 = nullptr;
};

// The station is set up: its call sign goes out with the macros.
class MacroSessionWithCallSign : public MacroSession {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_session->WriteCallSign("W1AW"));
    StartKorven();
  }
};

TEST_F(MacroSessionWithCallSign, F1InTheTransmitPaneSendsTheDefaultMacro) {
  EXPECT_EQ(WindowText(FindChildByIdAndClass(m_main, kMacroF1, "Button")), "F1=M1");
  EXPECT_EQ(WindowText(FindChildByIdAndClass(m_main, kMacroSetLabel, "Static")), "Macro Set = 1");
  EnterField(m_call, "K6XYZ");
  SetForegroundWindow(m_main);
  PostMessageA(m_transmit, WM_KEYDOWN, VK_F1, 0x003B0001);
  PostMessageA(m_transmit, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001u));

  const std::string expected = "K6XYZ de W1AW\\";
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_transmit) == expected; }, 15000))
      << WindowText(m_transmit);
  // The start request presses Xmit on the status timer's next tick.
  ASSERT_TRUE(m_session->WaitForEngineLogLine("code 3 value 2"));
  // The signal engine's requests pace the characters to the engine.
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] {
        PostMessageA(m_transmit, kTransmitRequest, 0, 0);
        return SentToEngine().size() >= expected.size();
      },
      15000));
  EXPECT_EQ(SentToEngine(), expected);
}

TEST_F(MacroSession, EditedMacroShowsAtOnceLogsOnceAndSurvivesARestart) {
  StartLogger();
  PostMessageA(m_main, WM_COMMAND, kStayOnTop, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return (GetWindowLongA(m_main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));

  RightClickF4();
  HWND setup = WaitForDialog("F4 Set 1   Macro Setup Menu");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(setup, kMacroTitleEdit)), "M4");
  const std::string macroText = "73 'theircall' 'log' %l 'logclr' 'stop'";
  SetDialogText(setup, kMacroTitleEdit, "Sign off");
  SetDialogText(setup, kMacroTextEdit, macroText);
  PressButton(setup, IDOK);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_f4) == "F4=Sign off"; }));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", "F4 Set 1   Macro Setup Menu") == nullptr; }));
  // The window keeps its own Stay On Top after the dialog.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return (GetWindowLongA(m_main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));

  EnterField(m_call, "K6XYZ");
  EnterField(m_name, "BOB");
  PostMessageA(GetParent(m_f4), WM_COMMAND, MAKEWPARAM(kMacroF4, BN_CLICKED), reinterpret_cast<LPARAM>(m_f4));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !Records().empty(); }));
  // The call was substituted before the fields were cleared; the log keywords left nothing.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_transmit) == "73 K6XYZ    \\"; }))
      << WindowText(m_transmit);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty() && WindowText(m_name).empty(); }));
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(m_main, nullptr), &gui));
  EXPECT_EQ(gui.hwndFocus, m_call);  // Clear QSO Info leaves the focus in the call field
  testsupport::PumpFor(1500);  // room for a second record, which must not come
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("K6XYZ#", 0), 0u) << records[0];
  // No start keyword: the macro did not start a transmission.
  EXPECT_FALSE(EngineLogHas("code 3 value 2"));
  PostMessageA(m_main, WM_COMMAND, kStayOnTop, 0);  // the next session starts as usual
  ASSERT_TRUE(testsupport::PumpUntil([&] { return (GetWindowLongA(m_main, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0; }));

  ASSERT_EQ(m_session->Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(m_session->Folder().File("Settings.dat"));
  EXPECT_NE(settings.find("\x05" "Sign off\x05" + macroText + "\x05"), std::string::npos);

  // A fresh start: the old engine gone and its log with it.
  ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }));
  ASSERT_TRUE(DeleteFileA(m_session->Folder().File(KorvenSession::kEngineLog).c_str()));
  StartKorven();
  EXPECT_EQ(WindowText(m_f4), "F4=Sign off");
}

TEST_F(MacroSession, CancelledMacroSetupChangesNothing) {
  const LONG topmost = GetWindowLongA(m_main, GWL_EXSTYLE) & WS_EX_TOPMOST;
  RightClickF4();
  HWND setup = WaitForDialog("F4 Set 1   Macro Setup Menu");
  ASSERT_NE(setup, nullptr);
  SetDialogText(setup, kMacroTitleEdit, "Changed");
  SetDialogText(setup, kMacroTextEdit, "changed text");
  PressButton(setup, IDCANCEL);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", "F4 Set 1   Macro Setup Menu") == nullptr; }));
  EXPECT_EQ(WindowText(m_f4), "F4=M4");
  // The window is as topmost as it was before the dialog.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return (GetWindowLongA(m_main, GWL_EXSTYLE) & WS_EX_TOPMOST) == topmost; }));
  ASSERT_EQ(m_session->Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(m_session->Folder().File("Settings.dat"));
  EXPECT_EQ(settings.find("Changed"), std::string::npos);
}

TEST_F(MacroSession, SetNavigationWrapsAndRelabels) {
  HWND form = GetParent(m_f4);
  HWND label = FindChildByIdAndClass(m_main, kMacroSetLabel, "Static");
  const auto press = [&](int id) {
    PostMessageA(form, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(form, id)));
  };
  press(1097);  // "<<<" from the first set: the fourth
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(label) == "Macro Set = 4"; }));
  EXPECT_EQ(WindowText(m_f4), "F4=Undefined");
  press(1099);  // " >>>" from the fourth: the first
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(label) == "Macro Set = 1"; }));
  EXPECT_EQ(WindowText(m_f4), "F4=M4");
  press(1099);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(label) == "Macro Set = 2"; }));
  EXPECT_EQ(WindowText(m_f4), "F4=Undefined");
  press(1098);  // "Home"
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(label) == "Macro Set = 1"; }));
}

TEST_F(MacroSession, GeneralSetupOkRetitlesAndCancelChangesNothing) {
  EXPECT_EQ(Title(), std::string(kTitlePrefix) + "No Callsign Set");
  PostMessageA(m_main, WM_COMMAND, kGeneralSetup, 0);
  HWND setup = WaitForDialog("General Setup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(setup, kCallSignEdit)), "No Callsign Set");
  SetDialogText(setup, kCallSignEdit, "K1ABC");
  PressButton(setup, IDOK);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Title() == std::string(kTitlePrefix) + "K1ABC"; })) << Title();

  PostMessageA(m_main, WM_COMMAND, kGeneralSetup, 0);
  setup = WaitForDialog("General Setup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(setup, kCallSignEdit)), "K1ABC");
  SetDialogText(setup, kCallSignEdit, "ZZ9ZZ");
  PressButton(setup, IDCANCEL);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", "General Setup") == nullptr; }));
  EXPECT_EQ(Title(), std::string(kTitlePrefix) + "K1ABC");

  ASSERT_EQ(m_session->Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(m_session->Folder().File("Settings.dat"));
  EXPECT_NE(settings.find("\x05K1ABC\x05"), std::string::npos);
  EXPECT_EQ(settings.find("ZZ9ZZ"), std::string::npos);
}

TEST_F(MacroSession, GeneralSetupSlashZeroAppliesToTheNextReceivedCharacter) {
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  HWND receive = FindChildByIdAndClass(m_main, 1002, "RICHEDIT");
  ASSERT_NE(receive, nullptr);
  PostMessageA(m_main, engineMessage, 0x8003, '0');
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(receive) == "\xD8"; })) << WindowText(receive);

  PostMessageA(m_main, WM_COMMAND, kGeneralSetup, 0);
  HWND setup = WaitForDialog("General Setup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(SendMessageA(GetDlgItem(setup, 1041), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(GetDlgItem(setup, 1041), BM_SETCHECK, BST_UNCHECKED, 0);
  // The hidden signal-engine settings: lower sideband and the clock adjust.
  SendMessageA(GetDlgItem(setup, 1047), BM_SETCHECK, BST_CHECKED, 0);
  SetDialogText(setup, 1057, "-200");
  PressButton(setup, IDOK);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", "General Setup") == nullptr; }));
  PostMessageA(m_main, engineMessage, 0x8003, '0');
  EXPECT_TRUE(testsupport::PumpUntil([&] { return WindowText(receive) == "\xD8" "0"; })) << WindowText(receive);
  EXPECT_EQ(WindowText(FindChildByIdAndClass(m_main, 1002, "Button")), "QPSK (lsb)");

  ASSERT_EQ(m_session->Close(), 0);
  const std::string settings = testsupport::ReadWholeFile(m_session->Folder().File("Settings.dat"));
  // Flags: slash zero (fourth) off, lower sideband (seventh) on; numbers: clock adjust twelfth.
  EXPECT_EQ(settings.rfind("1:1:1:0:0:1:1:1:1:1:1\r\n200:25:0:1000:1000:1:0:1000:1:1000:1:-200:0\r\n", 0), 0u)
      << settings.substr(0, 80);
}

TEST_F(MacroSessionWithCallSign, StartWaitsUntilTheTextIsInThePane) {
  // No DXbase: Log QSO shows its message box, whose modal loop runs the status timer.
  EditF4("Log and go", "'start'%g CQ de 'mycall'");
  EnterField(m_call, "K6XYZ");
  ClickF4();
  HWND box = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    box = FindWindowA("#32770", "KORVEN");
    return box != nullptr && IsWindowVisible(box);
  }));
  testsupport::PumpFor(1200);  // more than two ticks of the status timer
  EXPECT_FALSE(EngineLogHas("code 3 value 2"));
  EXPECT_EQ(WindowText(m_transmit), "");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(m_session->WaitForEngineLogLine("code 3 value 2"));
  EXPECT_EQ(WindowText(m_transmit), " CQ de W1AW");
}

TEST_F(MacroSession, IncludeFileFromTheWorkingFolder) {
  testsupport::WriteWholeFile(m_session->Folder().File("rig"), std::string("IC-7300\0ignored", 15));
  EditF4("Rig", "My rig: <rig>");
  ClickF4();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_transmit) == "My rig: IC-7300"; }))
      << WindowText(m_transmit);
}

}  // namespace
