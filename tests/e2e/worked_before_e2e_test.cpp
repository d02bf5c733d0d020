// The worked-before flag in the running program, against the engine and
// logger stand-ins: a journal of known contacts and a second ADIF file
// written by hand, a call typed, captured by double-click and cleared, a
// contact logged in the session, and the chosen file kept across a restart.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "control_ids.h"
#include "framework/registry_profile.h"
#include "korven_session.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace e2e::control;

using e2e::FindChildByIdAndClass;
using e2e::KorvenSession;
using e2e::WindowText;

constexpr int kFlag = 1110;
constexpr UINT kWorkedBeforeLog = 32816;
constexpr UINT kWorkedBeforeNone = 32817;
constexpr char kDialogTitle[] = "Worked-Before Log";
constexpr char kLoggerProgram[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr std::int64_t kHour = 3600;

// Seconds since 1970 now, and the ADIF date and time `ago` seconds before.
std::int64_t NowSeconds() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

SYSTEMTIME TimeAgo(std::int64_t ago) {
  const ULONGLONG ticks = static_cast<ULONGLONG>(NowSeconds() - ago + 11644473600LL) * 10000000ULL;
  FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME time{};
  FileTimeToSystemTime(&file, &time);
  return time;
}

std::string Date(std::int64_t ago) {
  const SYSTEMTIME t = TimeAgo(ago);
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04u%02u%02u", t.wYear, t.wMonth, t.wDay);
  return text;
}

std::string ShownDate(std::int64_t ago) {
  const std::string date = Date(ago);
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

std::string Time(std::int64_t ago) {
  const SYSTEMTIME t = TimeAgo(ago);
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02u%02u", t.wHour, t.wMinute);
  return text;
}

// The journal as KORVEN writes it: CR LF, upper-case tags.
std::string Journal() {
  const auto contact = [](const std::string& call, std::int64_t ago, const char* mhz, const char* band,
                          const std::string& name) {
    return "<QSO_DATE:8>" + Date(ago) + " <TIME_ON:4>" + Time(ago) + " <CALL:" + std::to_string(call.size()) + ">" +
           call + " <FREQ:" + std::to_string(std::string(mhz).size()) + ">" + mhz + " <BAND:" +
           std::to_string(std::string(band).size()) + ">" + band + " <MODE:4>RTTY <NAME:" +
           std::to_string(name.size()) + ">" + name + " <EOR>\r\n";
  };
  return "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>KORVEN <EOH>\r\n" +
         contact("K1ABC", 2 * kHour, "14.085", "20m", "Mary") + contact("K1ABC", 120 * kHour, "7.035", "40m", "Mary") +
         contact("W1AW", 240 * kHour, "7.040", "40m", "Hiram");
}

// A log exported by another program, written by hand: mixed-case tags, type
// letters, LF line ends, application fields and one damaged record.
std::string SecondLog() {
  return "Exported by DXbase\n<adif_ver:5>2.2.7\n<ProgramID:6>DXbase\n<eoh>\n"
         "<call:5:s>G0XYZ <qso_date:8:d>" + Date(kHour) + " <Time_On:4:t>" + Time(kHour) +
         " <band:3>20M <freq:6:n>14.090 <name:3>Bob <app_dxbase_qsl:1:s>Y <eor>\n"
         "<CALL:6>N0DAMG <QSO_DATE:x8>" + Date(kHour) + " <EOR>\n"
         "<Call:6>VE3ABC <Qso_Date:8>" + Date(700 * kHour) + " <band:3>15m <Name:6>Pierre <comment:9>a <b> c d <Eor>\n";
}

class KorvenWorkedBefore : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QUILLON Software\\KORVEN");
    testsupport::WriteWholeFile(m_session->Folder().File("KORVEN.adi"), Journal());
    m_secondLog = m_session->Folder().File("dxbase-export.adi");
    testsupport::WriteWholeFile(m_secondLog, SecondLog());
    StartKorven();
  }
  void TearDown() override {
    m_session.reset();
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, 5000);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QUILLON Software\\KORVEN");
  }

  void StartKorven() {
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    m_freq = FindChildByIdAndClass(m_main, kFreqField, "RICHEDIT");
    m_flag = FindChildByIdAndClass(m_main, kFlag, "Static");
    ASSERT_NE(m_call, nullptr);
    ASSERT_NE(m_freq, nullptr);
    ASSERT_NE(m_flag, nullptr);
  }

  void StartLogger() {
    ASSERT_TRUE(testsupport::CopyProgram(kLoggerProgram, m_session->Folder().Path(), kLoggerProgram));
    m_logger = std::make_unique<testsupport::ChildProcess>("\"" + m_session->Folder().File(kLoggerProgram) + "\"",
                                                           m_session->Folder().Path());
    ASSERT_TRUE(m_logger->Started());
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) != nullptr; }, 15000));
  }

  // Clicks into a QSO field, selects all and types over it, as the operator would.
  void Type(HWND field, const std::string& text) {
    SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, WM_CHAR, VK_BACK, 1);
    for (const char key : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 1);
  }

  void Click(int id) {
    HWND button = FindChildByIdAndClass(m_main, id, "Button");
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }

  // Waits for the flag to show `text`; the failure message says what it shows.
  testing::AssertionResult FlagShows(const std::string& text) {
    if (testsupport::PumpUntil([&] { return WindowText(m_flag) == text; }, 15000)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the flag shows \"" << WindowText(m_flag) << "\", not \"" << text << "\"";
  }

  // Chooses the second log with File, "Worked-Before Log...", in the standard open dialog.
  void ChooseSecondLog(const std::string& path) {
    PostMessageA(m_main, WM_COMMAND, kWorkedBeforeLog, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (dialog = FindWindowA("#32770", kDialogTitle)) != nullptr && IsWindowVisible(dialog); }, 15000));
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
          char name[16] = {};
          GetClassNameA(child, name, sizeof name);
          if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FindWindowA("#32770", kDialogTitle) == nullptr; }, 15000));
  }

  std::string StoredSecondLog() const { return m_profile.GetString("Settings", "WorkedBeforeLog", "unset"); }

  // The engine stand-in decodes a call with a zero: the receive pane shows it slashed.
  std::unique_ptr<KorvenSession> m_session =
      std::make_unique<KorvenSession>("300 freq 14085\n300 text G0XYZ DE W1AW K\\r\\n\n");
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  RegistryProfile m_profile{"QUILLON Software", "KORVEN"};
  std::string m_secondLog;
  HWND m_main = nullptr;
  HWND m_call = nullptr;
  HWND m_freq = nullptr;
  HWND m_flag = nullptr;
};

TEST_F(KorvenWorkedBefore, TypedCapturedClearedLoggedAndKeptAcrossARestart) {
  ASSERT_TRUE(m_session->WaitForControlText(kFreqField, "14085"));
  ASSERT_TRUE(m_session->WaitForControlText(kReceivePane, "G\xD8XYZ DE W1AW K\r\n"))
      << m_session->ControlText(kReceivePane);
  EXPECT_EQ(StoredSecondLog(), "unset");

  // Typed: the journal knows K1ABC on 20 m two hours ago.
  Type(m_call, "k1abc/p");
  EXPECT_TRUE(FlagShows("DUPE 20m"));
  // Another band: worked, not a dupe.
  Type(m_freq, "7035");
  EXPECT_TRUE(FlagShows("Worked 2x, last " + ShownDate(2 * kHour) + " 20m Mary"));
  Type(m_freq, "14085");

  // Captured by double-click: G0XYZ is only in the second file, not chosen yet.
  const auto doubleClickFirstWord = [&] {
    HWND receive = FindChildByIdAndClass(m_main, kReceivePane, "RICHEDIT");
    const LPARAM firstWord = MAKELPARAM(4, 4);
    PostMessageA(receive, WM_LBUTTONDOWN, MK_LBUTTON, firstWord);
    PostMessageA(receive, WM_LBUTTONUP, 0, firstWord);
    PostMessageA(receive, WM_LBUTTONDBLCLK, MK_LBUTTON, firstWord);
    PostMessageA(receive, WM_LBUTTONUP, 0, firstWord);
  };
  doubleClickFirstWord();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call) == "G\xD8XYZ"; }, 15000)) << WindowText(m_call);
  EXPECT_TRUE(FlagShows("New"));

  ChooseSecondLog(m_secondLog);
  // The path is stored once the dialog has returned, a moment after its window goes.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return StoredSecondLog() == m_secondLog; }, 15000)) << StoredSecondLog();
  EXPECT_TRUE(FlagShows("DUPE 20m"));  // read with its damaged record skipped
  Type(m_freq, "21080");
  EXPECT_TRUE(FlagShows("Worked 1x, last " + ShownDate(kHour) + " 20m Bob"));
  Type(m_call, "VE3ABC");
  EXPECT_TRUE(FlagShows("Worked 1x, last " + ShownDate(700 * kHour) + " 15m Pierre"));
  Type(m_call, "N0DAMG");
  EXPECT_TRUE(FlagShows("New"));

  // Cleared.
  Type(m_call, "W1AW");
  EXPECT_TRUE(FlagShows("Worked 1x, last " + ShownDate(240 * kHour) + " 40m Hiram"));
  Click(kClearQso);
  EXPECT_TRUE(FlagShows(""));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }));

  // Logged in the session: a dupe at once.
  StartLogger();
  Type(m_call, "N1NEW");
  Type(m_freq, "14085");
  EXPECT_TRUE(FlagShows("New"));
  Click(kLogQso);
  // The fields are cleared after the log (the default); the call typed again is a dupe.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }, 15000));
  EXPECT_TRUE(FlagShows(""));
  Type(m_call, "n1new");
  EXPECT_TRUE(FlagShows("DUPE 20m"));

  // A restart: the chosen file comes back from the registry, the logged contact from the journal.
  ASSERT_EQ(m_session->Close(), 0);
  ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }));
  ASSERT_TRUE(DeleteFileA(m_session->Folder().File(KorvenSession::kEngineLog).c_str()));
  StartKorven();
  EXPECT_EQ(StoredSecondLog(), m_secondLog);
  ASSERT_TRUE(m_session->WaitForControlText(kFreqField, "14085"));
  Type(m_call, "G0XYZ");
  EXPECT_TRUE(FlagShows("DUPE 20m"));
  Type(m_call, "N1NEW");
  EXPECT_TRUE(FlagShows("DUPE 20m"));

  // "None" forgets the file: G0XYZ is unknown again.
  PostMessageA(m_main, WM_COMMAND, kWorkedBeforeNone, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return StoredSecondLog().empty(); }));
  Type(m_call, "G0XYZ");
  EXPECT_TRUE(FlagShows("New"));
}

TEST_F(KorvenWorkedBefore, AFileThatCannotBeReadIsToldInTheStatusBar) {
  ASSERT_TRUE(m_profile.WriteString("Settings", "WorkedBeforeLog", m_session->Folder().File("gone.adi")));
  ASSERT_EQ(m_session->Close(), 0);
  ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }));
  ASSERT_TRUE(DeleteFileA(m_session->Folder().File(KorvenSession::kEngineLog).c_str()));
  StartKorven();
  // The status bar's text is its first pane's.
  HWND statusBar = FindChildByIdAndClass(m_main, 0xE801, "msctls_statusbar32");
  ASSERT_NE(statusBar, nullptr);
  const std::string notice = "cannot read " + m_session->Folder().File("gone.adi");
  EXPECT_TRUE(testsupport::PumpUntil([&] { return WindowText(statusBar).find(notice) != std::string::npos; }, 15000))
      << WindowText(statusBar);
  // The journal still counts.
  Type(m_call, "K1ABC");
  EXPECT_TRUE(FlagShows("DUPE 20m"));
}

}  // namespace
