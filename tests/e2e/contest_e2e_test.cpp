// A contest as the operator runs it: hundreds of contacts typed and sent with
// sign-off macros of both kinds against the logger stand-in, which is absent,
// hung beyond the time-out and late along the way. After every failure the
// operator does what KORVEN tells: checks DXbase, then logs again with the
// Log QSO button only if DXbase does not have the contact (and, asked after
// a time-out whether to send it again, says yes).
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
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

constexpr int kContacts = 500;
constexpr int kMessageText = 0xFFFF;
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecords[] = "dxbase-records.log";
constexpr char kJournal[] = "KORVEN.adi";
// The logger stand-in's controls: hang now, and take each record late.
constexpr UINT kLoggerHangNow = WM_APP + 1;
constexpr UINT kLoggerSlowRecords = WM_APP + 2;
constexpr DWORD kBeyondTheTimeOutMs = 6500;  // KORVEN waits 4 s
constexpr DWORD kWaitMs = 30000;

constexpr char kAbsentMessageEnd[] =
    " was not logged in DXbase: DXbase is not running.\n"
    "It is kept in the journal KORVEN.adi. The QSO fields are left as they are.";
constexpr char kTimedOutMessageStart[] = "DXbase did not answer within 4 seconds. It may still log ";

enum class Logger { kAnswers, kAbsent, kHung, kLate };

// What the logger does when contact i is logged.
Logger LoggerFor(int i) {
  static const std::map<int, Logger> trouble = {{41, Logger::kAbsent}, {120, Logger::kHung}, {207, Logger::kLate},
                                                {288, Logger::kAbsent}, {333, Logger::kHung}, {414, Logger::kLate}};
  const auto found = trouble.find(i);
  return found == trouble.end() ? Logger::kAnswers : found->second;
}

std::string Letters(int value, int count) {
  std::string letters;
  for (int k = 0; k < count; ++k, value /= 26) letters.insert(letters.begin(), static_cast<char>('A' + value % 26));
  return letters;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct Contact {
  std::string call;
  std::string typedName;
  std::string name;  // as the name field shapes it
  std::string frequency;
  std::string megahertz;
};

Contact ContactNumber(int i) {
  const std::string unit = std::to_string(1 + i % 9);
  const std::string letters = Letters(i * 7, 2);
  return {"K" + std::to_string(i % 10) + Letters(i, 3), "OP" + letters, "Op" + Lower(letters), "1408" + unit,
          "14.08" + unit};
}

class ContestSession : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(kLoggerClass, nullptr), nullptr);
    ASSERT_TRUE(m_session->WriteCallSign("W1AW"));  // the macros send it
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    m_name = FindChildByIdAndClass(m_main, kNameField, "RICHEDIT");
    m_freq = FindChildByIdAndClass(m_main, kFreqField, "RICHEDIT");
    ASSERT_NE(m_call, nullptr);
    ASSERT_NE(m_name, nullptr);
    ASSERT_NE(m_freq, nullptr);
    m_console = GetParent(m_call);
    StartLogger();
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

  void StopLogger() {
    PostMessageA(FindWindowA(kLoggerClass, nullptr), WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, kWaitMs));
    m_logger.reset();
  }

  // Sends the logger a message and waits for its answer: once it answers,
  // every message sent to it before has been handled.
  static bool TellLogger(UINT message, WPARAM wParam = 0) { return e2e::TellLogger(message, wParam, kWaitMs); }

  void EditMacro(int buttonId, int k, const std::string& text) {
    ASSERT_TRUE(e2e::EditMacro(m_main, buttonId, k, "Sign off", text, kWaitMs));
  }

  // Clicks into a QSO field, selects what it holds (the frequency stays from
  // the contact before) and types over it, as the operator would.
  static void Type(HWND field, const std::string& text) { e2e::TypeInto(field, text); }

  void Click(int id) { e2e::ClickButton(m_console, id); }

  // Waits for the contact to be logged (the fields cleared) or for KORVEN's
  // message box; a box is answered and its text returned.
  std::string OutcomeOfLogging() { return e2e::OutcomeOfLogging(m_call, kWaitMs); }

  // Waits for KORVEN's question, answers Yes and returns its text.
  std::string AnswerYes() {
    HWND box = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (box = FindWindowA("#32770", "KORVEN")) != nullptr && IsWindowVisible(box); }, kWaitMs));
    if (!box) return std::string();
    const std::string question = WindowText(GetDlgItem(box, kMessageText));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    EXPECT_TRUE(testsupport::PumpUntil([] { return FindWindowA("#32770", "KORVEN") == nullptr; }, kWaitMs));
    return question;
  }

  std::vector<std::string> LoggerRecords() const {
    std::vector<std::string> records;
    const std::string bytes = testsupport::ReadWholeFile(m_session->Folder().File(kRecords));
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
      records.push_back(bytes.substr(start, end - start));
    return records;
  }

  bool LoggerHas(const Contact& contact) const {
    for (const std::string& record : LoggerRecords())
      if (record.rfind(contact.call + "#", 0) == 0) return true;
    return false;
  }

  std::unique_ptr<KorvenSession> m_session = std::make_unique<KorvenSession>();
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  HWND m_main = nullptr;
  HWND m_console = nullptr;
  HWND m_call = nullptr;
  HWND m_name = nullptr;
  HWND m_freq = nullptr;
};

TEST_F(ContestSession, EveryContactIsLoggedOnceWhateverDxbaseDoes) {
  // Clear after log is on by default, so 'logclr' logs and clears; F5 logs
  // and clears with separate keywords.
  EditMacro(kMacroF4, 4, "73 'theircall' de 'mycall' 'logclr' 'stop'");
  EditMacro(kMacroF5, 5, "TU 'theircall' %g 599 %a");

  int failures = 0;
  for (int i = 0; i < kContacts; ++i) {
    const Contact contact = ContactNumber(i);
    const Logger logger = LoggerFor(i);
    Type(m_call, contact.call);
    Type(m_name, contact.typedName);
    Type(m_freq, contact.frequency);
    ASSERT_EQ(WindowText(m_call), contact.call) << i;

    if (logger == Logger::kAbsent) StopLogger();
    if (logger == Logger::kHung) PostMessageA(FindWindowA(kLoggerClass, nullptr), kLoggerHangNow, kBeyondTheTimeOutMs, 0);
    if (logger == Logger::kLate) ASSERT_TRUE(TellLogger(kLoggerSlowRecords, kBeyondTheTimeOutMs));
    Click(i % 2 == 0 ? kMacroF4 : kMacroF5);
    const std::string message = OutcomeOfLogging();
    if (logger == Logger::kAnswers) {
      ASSERT_EQ(message, "") << i;
      continue;
    }

    ++failures;
    if (logger == Logger::kAbsent) {
      EXPECT_EQ(message, "The contact with " + contact.call + kAbsentMessageEnd) << i;
    } else {
      EXPECT_EQ(message.rfind(kTimedOutMessageStart + contact.call, 0), 0u) << i << ": " << message;
    }
    // A failed log never clears a field.
    EXPECT_EQ(WindowText(m_call), contact.call) << i;
    EXPECT_EQ(WindowText(m_name), contact.name) << i;
    EXPECT_EQ(WindowText(m_freq), contact.frequency) << i;

    // Check DXbase; log again only when it does not have the contact.
    if (logger == Logger::kAbsent) StartLogger();
    ASSERT_TRUE(TellLogger(WM_NULL)) << i;
    ASSERT_TRUE(TellLogger(kLoggerSlowRecords, 0)) << i;
    if (LoggerHas(contact)) {
      Click(kClearQso);
      ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }, kWaitMs)) << i;
    } else {
      Click(kLogQso);
      // After a time-out KORVEN asks before it sends the contact again.
      if (logger != Logger::kAbsent)
        EXPECT_EQ(AnswerYes().rfind("DXbase did not answer for " + contact.call + " at ", 0), 0u) << i;
      ASSERT_EQ(OutcomeOfLogging(), "") << i;
    }
  }
  EXPECT_EQ(failures, 6);
  ASSERT_EQ(m_session->Close(), 0);

  // DXbase holds every contact, none twice.
  std::multiset<std::string> logged;
  for (const std::string& record : LoggerRecords()) logged.insert(record.substr(0, record.find('#')));
  for (int i = 0; i < kContacts; ++i) EXPECT_EQ(logged.count(ContactNumber(i).call), 1u) << ContactNumber(i).call;
  EXPECT_EQ(logged.size(), static_cast<size_t>(kContacts));

  // The journal holds every contact exactly once, and reads back field by field.
  const logbook::AdifContents journal =
      logbook::ParseAdif(testsupport::ReadWholeFile(m_session->Folder().File(kJournal)));
  EXPECT_EQ(journal.damaged, 0u);
  ASSERT_EQ(journal.records.size(), static_cast<size_t>(kContacts));
  for (int i = 0; i < kContacts; ++i) {
    const Contact contact = ContactNumber(i);
    std::map<std::string, std::string> fields(journal.records[static_cast<size_t>(i)].fields.begin(),
                                              journal.records[static_cast<size_t>(i)].fields.end());
    EXPECT_EQ(fields["CALL"], contact.call) << i;
    EXPECT_EQ(fields["NAME"], contact.name) << i;
    EXPECT_EQ(fields["FREQ"], contact.megahertz) << i;
    EXPECT_EQ(fields["BAND"], "20m") << i;
    EXPECT_EQ(fields["MODE"], "RTTY") << i;
    EXPECT_EQ(fields["RST_RCVD"], "599") << i;
    EXPECT_EQ(fields["RST_SENT"], "599") << i;
    EXPECT_EQ(fields["QSO_DATE"].size(), 8u) << i;
    EXPECT_EQ(fields["TIME_ON"].size(), 6u) << i;
  }
}

}  // namespace
