// One contact, one record, in the running program against the logger
// stand-in (absent, hung, late): a contact corrected after a failed log, the
// same station on a second band, a retry after a time-out, the frequency kept
// across Clear QSO Info, and a journal that cannot be written. The default
// settings send DXbase no frequency; the journal always carries it. The journal
// always reads back with the separate reader, one record per contact.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control_ids.h"
#include "korven_session.h"
#include "operator_actions.h"
#include "logbook/adif_reader.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace e2e::control;

using e2e::FindChildByIdAndClass;
using e2e::KorvenSession;
using e2e::WindowText;

constexpr int kClearAfterLog = 1085;
constexpr int kMessageText = 0xFFFF;
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecords[] = "dxbase-records.log";
constexpr char kJournal[] = "KORVEN.adi";
constexpr UINT kLoggerHangNow = WM_APP + 1;      // handle no message for this long
constexpr UINT kLoggerSlowRecords = WM_APP + 2;  // take each record this late
constexpr DWORD kBeyondTheTimeOutMs = 6500;      // KORVEN waits 4 s
constexpr DWORD kWaitMs = 30000;
constexpr char kAbsent[] =
    "The contact with K1ABC was not logged in DXbase: DXbase is not running.\n"
    "It is kept in the journal KORVEN.adi. The QSO fields are left as they are.";

using Fields = std::map<std::string, std::string>;

class OneContactSession : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(kLoggerClass, nullptr), nullptr);
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    m_name = FindChildByIdAndClass(m_main, kNameField, "RICHEDIT");
    m_freq = FindChildByIdAndClass(m_main, kFreqField, "RICHEDIT");
    ASSERT_NE(m_call, nullptr);
    ASSERT_NE(m_name, nullptr);
    ASSERT_NE(m_freq, nullptr);
    m_console = GetParent(m_call);
  }

  void TearDown() override {
    m_session.reset();
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, 5000);
  }

  void StartLogger() {
    m_logger = e2e::StartLogger(*m_session, kWaitMs);
    ASSERT_TRUE(m_logger);
  }

  // Sends the logger a message and waits for its answer.
  static bool TellLogger(UINT message, WPARAM wParam = 0) { return e2e::TellLogger(message, wParam, kWaitMs); }

  // Clicks into a QSO field, selects what it holds and types over it.
  static void Type(HWND field, const std::string& text) { e2e::TypeInto(field, text); }

  void Click(int id) { e2e::ClickButton(m_console, id); }

  static HWND Box() {
    HWND box = FindWindowA("#32770", "KORVEN");
    return box && IsWindowVisible(box) ? box : nullptr;
  }

  // Waits for KORVEN's box, answers it with `button` and returns its text.
  std::string AnswerBox(int button) {
    HWND box = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return (box = Box()) != nullptr; }, kWaitMs));
    if (!box) return std::string();
    const std::string text = WindowText(GetDlgItem(box, kMessageText));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    EXPECT_TRUE(testsupport::PumpUntil([] { return Box() == nullptr; }, kWaitMs));
    return text;
  }

  // Log QSO with DXbase answering and clear after log on: done once the fields are clear.
  void LogAndWaitForTheClear() {
    Click(kLogQso);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Box() != nullptr || WindowText(m_call).empty(); }, kWaitMs));
    ASSERT_EQ(Box(), nullptr) << WindowText(GetDlgItem(Box(), kMessageText));
  }

  // Log QSO with the answer awaited, and nothing shown: DXbase has written
  // what it took before it answers.
  void LogQuietly() {
    const size_t before = LoggerRecords().size();
    Click(kLogQso);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Box() != nullptr || LoggerRecords().size() > before; }, kWaitMs));
    ASSERT_EQ(Box(), nullptr) << WindowText(GetDlgItem(Box(), kMessageText));
  }

  void TurnClearAfterLogOff() {
    PostMessageA(m_main, WM_COMMAND, kGeneralSetup, 0);
    HWND setup = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (setup = FindWindowA("#32770", "General Setup")) != nullptr && IsWindowVisible(setup); }, kWaitMs));
    ASSERT_EQ(SendMessageA(GetDlgItem(setup, kClearAfterLog), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(GetDlgItem(setup, kClearAfterLog), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageA(setup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(setup, IDOK)));
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("#32770", "General Setup") == nullptr; }, kWaitMs));
  }

  void EditF4(const std::string& text) {
    HWND button = FindChildByIdAndClass(m_main, kMacroF4, "Button");
    RECT rect{};
    GetWindowRect(button, &rect);
    PostMessageA(m_console, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), MAKELPARAM(rect.left + 4, rect.top + 4));
    HWND setup = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
          return (setup = FindWindowA("#32770", "F4 Set 1   Macro Setup Menu")) != nullptr && IsWindowVisible(setup);
        },
        kWaitMs));
    SendMessageA(GetDlgItem(setup, kMacroTitleEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Log"));
    SendMessageA(GetDlgItem(setup, kMacroTextEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageA(setup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(setup, IDOK)));
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("#32770", "F4 Set 1   Macro Setup Menu") == nullptr; },
                                       kWaitMs));
  }

  std::string StatusText() const {
    return WindowText(FindWindowExA(m_main, nullptr, "msctls_statusbar32", nullptr));
  }

  std::vector<std::string> LoggerRecords() const {
    std::vector<std::string> records;
    const std::string bytes = testsupport::ReadWholeFile(m_session->Folder().File(kRecords));
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
      records.push_back(bytes.substr(start, end - start));
    return records;
  }

  std::string JournalBytes() const { return testsupport::ReadWholeFile(m_session->Folder().File(kJournal)); }

  // The journal as the separate reader sees it; no record may be damaged.
  std::vector<Fields> Journal() const {
    const logbook::AdifContents contents = logbook::ParseAdif(JournalBytes());
    EXPECT_EQ(contents.damaged, 0u);
    std::vector<Fields> records;
    for (const logbook::AdifEntry& entry : contents.records) records.emplace_back(entry.fields.begin(), entry.fields.end());
    return records;
  }

  std::unique_ptr<KorvenSession> m_session = std::make_unique<KorvenSession>();
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  HWND m_main = nullptr;
  HWND m_console = nullptr;
  HWND m_call = nullptr;
  HWND m_name = nullptr;
  HWND m_freq = nullptr;
};

TEST_F(OneContactSession, ACorrectionAfterAFailedLogIsOneRecordAndReachesDxbaseOnce) {
  Type(m_call, "K1ABC");
  Type(m_name, "MAYR");
  Type(m_freq, "14085");
  Click(kLogQso);
  EXPECT_EQ(AnswerBox(IDOK), kAbsent);
  Type(m_name, "MARY");
  StartLogger();
  LogAndWaitForTheClear();

  ASSERT_EQ(LoggerRecords(), std::vector<std::string>{"K1ABC#599#599##Mary#RTTY##########"});
  const std::vector<Fields> journal = Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].at("CALL"), "K1ABC");
  EXPECT_EQ(journal[0].at("NAME"), "Mary");
  EXPECT_EQ(journal[0].at("BAND"), "20m");
  ASSERT_EQ(m_session->Close(), 0);
  EXPECT_EQ(LoggerRecords().size(), 1u);
}

TEST_F(OneContactSession, TheSameCallOnASecondBandWithoutAFrequencyIsAsked) {
  StartLogger();
  TurnClearAfterLogOff();
  EditF4("TU 'log' 'clr'");
  Type(m_call, "K1ABC");
  Type(m_name, "MARY");
  LogQuietly();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return StatusText() == " No band for K1ABC: type the frequency "; }, kWaitMs))
      << StatusText();

  // Worked again on another band; the engine reports no frequency.
  Click(kLogQso);
  const std::string question = AnswerBox(IDNO);
  EXPECT_EQ(question.rfind("K1ABC was logged at ", 0), 0u) << question;
  EXPECT_EQ(question.size(), std::string("K1ABC was logged at 14:02. Log it again as a new contact?").size())
      << question;
  EXPECT_NE(question.find(". Log it again as a new contact?"), std::string::npos) << question;
  testsupport::PumpFor(300);
  EXPECT_EQ(LoggerRecords().size(), 1u);
  EXPECT_EQ(Journal().size(), 1u);
  EXPECT_EQ(WindowText(m_call), "K1ABC");
  EXPECT_EQ(WindowText(m_name), "Mary");

  // The macro's clear does not run after a declined log.
  Click(kMacroF4);
  EXPECT_EQ(AnswerBox(IDNO), question);
  testsupport::PumpFor(300);
  EXPECT_EQ(WindowText(m_call), "K1ABC");
  EXPECT_EQ(LoggerRecords().size(), 1u);

  Click(kLogQso);
  EXPECT_EQ(AnswerBox(IDYES), question);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return LoggerRecords().size() == 2u; }, kWaitMs));
  ASSERT_EQ(m_session->Close(), 0);
  EXPECT_EQ(LoggerRecords(), (std::vector<std::string>{"K1ABC#599#599##Mary#RTTY##########",
                                                       "K1ABC#599#599##Mary#RTTY##########"}));
  const std::vector<Fields> journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  for (const Fields& record : journal) EXPECT_EQ(record.at("CALL"), "K1ABC");
}

TEST_F(OneContactSession, ARetryAfterATimeOutAsksAndNoLeavesDxbaseWithOneCopy) {
  StartLogger();
  ASSERT_TRUE(TellLogger(kLoggerSlowRecords, kBeyondTheTimeOutMs));
  Type(m_call, "K1ABC");
  Type(m_freq, "14085");
  Click(kLogQso);
  const std::string timedOut = AnswerBox(IDOK);
  EXPECT_EQ(timedOut.rfind("DXbase did not answer within 4 seconds. It may still log K1ABC", 0), 0u) << timedOut;
  // The late logger logs it after all.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return LoggerRecords().size() == 1u; }, kWaitMs));
  ASSERT_TRUE(TellLogger(kLoggerSlowRecords, 0));

  Type(m_name, "BOB");
  Click(kLogQso);
  const std::string question = AnswerBox(IDNO);
  EXPECT_EQ(question.rfind("DXbase did not answer for K1ABC at ", 0), 0u) << question;
  EXPECT_EQ(question.size(),
            std::string("DXbase did not answer for K1ABC at 14:02 and may have logged it late. Send it again?").size())
      << question;
  EXPECT_NE(question.find(" and may have logged it late. Send it again?"), std::string::npos) << question;
  testsupport::PumpFor(300);
  EXPECT_EQ(WindowText(m_call), "K1ABC");
  ASSERT_EQ(m_session->Close(), 0);
  EXPECT_EQ(LoggerRecords(), std::vector<std::string>{"K1ABC#599#599###RTTY##########"});
  // The journal's one record was amended with the name all the same.
  const std::vector<Fields> journal = Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].at("NAME"), "Bob");
}

TEST_F(OneContactSession, ARetryAfterAHungLoggerAsksAndYesSendsItOnce) {
  StartLogger();
  PostMessageA(FindWindowA(kLoggerClass, nullptr), kLoggerHangNow, kBeyondTheTimeOutMs, 0);
  Type(m_call, "K1ABC");
  Type(m_freq, "14085");
  Click(kLogQso);
  EXPECT_EQ(AnswerBox(IDOK).rfind("DXbase did not answer within 4 seconds. It may still log K1ABC", 0), 0u);
  ASSERT_TRUE(TellLogger(WM_NULL));  // pumping again
  // A record the hung logger never retrieved was taken back; it did not log it.
  const size_t before = LoggerRecords().size();
  ASSERT_LE(before, 1u);

  Click(kLogQso);
  const std::string question = AnswerBox(before == 0 ? IDYES : IDNO);
  EXPECT_EQ(question.rfind("DXbase did not answer for K1ABC at ", 0), 0u) << question;
  if (before == 0) ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }, kWaitMs));
  ASSERT_EQ(m_session->Close(), 0);
  EXPECT_EQ(LoggerRecords(), std::vector<std::string>{"K1ABC#599#599###RTTY##########"});
  EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(OneContactSession, AfterOneFrequencyReportEveryContactCarriesFreqAndBand) {
  StartLogger();
  PostMessageA(m_main, RegisterWindowMessageA("MMTTY"), 0x8013, 14085);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_freq) == "14085"; }, kWaitMs));
  constexpr int kContacts = 10;
  for (int i = 0; i < kContacts; ++i) {
    Type(m_call, "K" + std::to_string(i) + "ABC");
    LogAndWaitForTheClear();
    EXPECT_EQ(WindowText(m_freq), "14085") << i;
  }
  // Clear QSO Info puts it back too.
  Click(kClearQso);
  testsupport::PumpUntil([&] { return WindowText(m_call).empty(); });
  EXPECT_EQ(WindowText(m_freq), "14085");
  ASSERT_EQ(m_session->Close(), 0);

  const std::vector<std::string> records = LoggerRecords();
  ASSERT_EQ(records.size(), static_cast<size_t>(kContacts));
  for (int i = 0; i < kContacts; ++i)
    EXPECT_EQ(records[static_cast<size_t>(i)], "K" + std::to_string(i) + "ABC#599#599###RTTY##########");
  const std::vector<Fields> journal = Journal();
  ASSERT_EQ(journal.size(), static_cast<size_t>(kContacts));
  for (int i = 0; i < kContacts; ++i) {
    EXPECT_EQ(journal[static_cast<size_t>(i)].at("CALL"), "K" + std::to_string(i) + "ABC");
    EXPECT_EQ(journal[static_cast<size_t>(i)].at("FREQ"), "14.085") << i;
    EXPECT_EQ(journal[static_cast<size_t>(i)].at("BAND"), "20m") << i;
  }
}

TEST_F(OneContactSession, AJournalThatCannotBeWrittenStaysByteForByteAndIsToldOnce) {
  StartLogger();
  Type(m_call, "W1AW");
  Type(m_freq, "14085");
  LogAndWaitForTheClear();
  const std::string path = m_session->Folder().File(kJournal);
  const std::string before = JournalBytes();
  // Held by another program that lets nobody write it (a read-only file is
  // written all the same by an account that may write anything).
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  Type(m_call, "K1ABC");
  Click(kLogQso);
  const std::string told = AnswerBox(IDOK);
  EXPECT_EQ(told.rfind("The contact with K1ABC was logged in DXbase but could not be written to the journal ", 0), 0u)
      << told;
  EXPECT_NE(told.find(":\\"), std::string::npos) << told;  // the full path
  EXPECT_NE(told.find("\\KORVEN.adi."), std::string::npos) << told;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }, kWaitMs));
  // Once a session in a box; then in the status pane at every Log QSO.
  Type(m_call, "K2ABC");
  LogAndWaitForTheClear();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return StatusText().rfind(" Cannot write the journal ", 0) == 0; }, kWaitMs))
      << StatusText();
  EXPECT_NE(StatusText().find("KORVEN.adi"), std::string::npos) << StatusText();
  EXPECT_EQ(JournalBytes(), before);
  ASSERT_EQ(m_session->Close(), 0);
  CloseHandle(held);
  EXPECT_EQ(LoggerRecords().size(), 3u);
  EXPECT_EQ(Journal().size(), 1u);
}

}  // namespace
