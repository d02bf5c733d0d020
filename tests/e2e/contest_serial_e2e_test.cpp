// Serial numbers in a contest as the operator sends and logs them: each
// contact sends its number with "'theircall' 599 'nr' 'nr'" and signs off
// with 'logclr', against the logger stand-in. The number sent is the number
// logged, in the journal (STX) and in DXbase's notes; a contact cleared
// unlogged gives its number back; a failed log and its retry keep it; a
// killed and restarted program goes on after the last logged number; "New
// Contest" starts again. The engine stand-in runs with a fast character rate
// and without its loop-back echo: these tests count what it was handed, not
// the speed on the air, and 50 contacts at 45 baud would take minutes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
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

constexpr int kExchField = 1112;
constexpr int kSerialStatic = 1113;
constexpr int kStateField = 1080;
constexpr UINT kContestCommand = 32850;
constexpr UINT kCaptureState = 32810;
constexpr int kNewContestButton = 1123;
constexpr char kRegistryKey[] = "Software\\QUILLON Software\\KORVEN";
constexpr char kSettingsKey[] = "Software\\QUILLON Software\\KORVEN\\Settings";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecords[] = "dxbase-records.log";
constexpr char kJournal[] = "KORVEN.adi";
constexpr char kEngineOptions[] = "mmtty-standin-options.txt";
constexpr char kContestName[] = "CQ-WPX-RTTY";
constexpr DWORD kWaitMs = 30000;

std::string Three(int number) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// The call of contact i (1-based): K1AA, K1AB, ...
std::string CallOf(int i) {
  return std::string("K") + static_cast<char>('0' + i % 10) + static_cast<char>('A' + i / 26 % 26) +
         static_cast<char>('A' + i % 26);
}

// The moment a minute ago, as the registry keeps a contest's start.
std::string AMinuteAgo() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks{};
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  ticks.QuadPart -= 60ULL * 10000000ULL;
  now.dwLowDateTime = ticks.LowPart;
  now.dwHighDateTime = ticks.HighPart;
  SYSTEMTIME time{};
  FileTimeToSystemTime(&now, &time);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04u%02u%02u %02u%02u%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
  return text;
}

void SetSetting(const char* entry, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

std::string Setting(const char* entry) {
  char value[256] = {};
  DWORD size = sizeof value;
  if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, entry, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::string();
  return value;
}

class ContestSerialSession : public testing::Test {
 protected:
  explicit ContestSerialSession(const std::string& engineScript = std::string())
      : m_session(std::make_unique<KorvenSession>(engineScript)) {}

  void SetUp() override {
    ASSERT_EQ(FindWindowA(kLoggerClass, nullptr), nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, kRegistryKey);
    SetSetting("ContestName", kContestName);
    SetSetting("ContestFirstNumber", "1");
    SetSetting("ContestDigits", "3");
    SetSetting("ContestStart", AMinuteAgo());
    testsupport::WriteWholeFile(m_session->Folder().File(kEngineOptions), "no-echo\ncharacter-ms 2\n");
    StartKorven();
    StartLogger();
  }

  void TearDown() override {
    m_session.reset();
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; }, 5000);
    RegDeleteTreeA(HKEY_CURRENT_USER, kRegistryKey);
  }

  void StartKorven() {
    ASSERT_TRUE(m_session->Start());
    m_main = m_session->MainWindow();
    m_call = FindChildByIdAndClass(m_main, kCallField, "RICHEDIT");
    m_exch = FindChildByIdAndClass(m_main, kExchField, "RICHEDIT");
    m_transmit = FindChildByIdAndClass(m_main, kTransmitPane, "RICHEDIT");
    m_receive = FindChildByIdAndClass(m_main, kReceivePane, "RICHEDIT");
    ASSERT_NE(m_call, nullptr);
    ASSERT_NE(m_exch, nullptr);
    ASSERT_NE(m_transmit, nullptr);
    m_console = GetParent(m_call);
  }

  // The program killed as a crash would end it, and started again in the same folder.
  void KillAndRestart() {
    ASSERT_TRUE(TerminateProcess(m_session->Process().Handle(), 1));
    ASSERT_EQ(m_session->Process().WaitForExit(kWaitMs), 1);
    if (HWND engine = FindWindowA("TMmttyWd", nullptr)) PostMessageA(engine, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("TMmttyWd", nullptr) == nullptr; }, kWaitMs));
    m_sentBefore += SentToEngine();
    ASSERT_TRUE(DeleteFileA(m_session->Folder().File(KorvenSession::kEngineLog).c_str()));
    StartKorven();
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

  void EditMacro(int buttonId, int k, const std::string& text) {
    ASSERT_TRUE(e2e::EditMacro(m_main, buttonId, k, "Contest", text, kWaitMs));
  }

  void SetUpMacros() {
    EditMacro(kMacroF4, 4, "'start' 'theircall' 599 'nr' 'nr' 'stop'");
    EditMacro(kMacroF5, 5, "tu 'logclr'");
  }

  static void Type(HWND field, const std::string& text) { e2e::TypeInto(field, text); }

  void Click(int id) { e2e::ClickButton(m_console, id); }

  std::string SerialShown() const { return m_session->ControlText(kSerialStatic); }

  // Every character the engine was handed, over every run of the program.
  std::string SentToEngine() const {
    std::string sent;
    const std::string prefix = "code 4 value ";
    for (const std::string& line : m_session->EngineLog())
      if (line.rfind(prefix, 0) == 0) sent += static_cast<char>(std::stoi(line.substr(prefix.size())));
    return sent;
  }
  std::string AllSent() const { return m_sentBefore + SentToEngine(); }

  int ReceiveSwitches() const {
    int switches = 0;
    for (const std::string& line : m_session->EngineLog()) switches += line == "receive" ? 1 : 0;
    return switches;
  }

  // Sends the exchange of the contact in the fields and waits until the engine
  // has it and is back to receive, with the sent text gone from the pane, as
  // the operator waits for the end of a transmission before going on.
  void SendExchange(const std::string& call, const std::string& number) {
    const std::string expected = call + " 599 " + number + " " + number;
    const std::size_t before = AllSent().size();
    const int switches = ReceiveSwitches();
    Click(kMacroF4);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
          PostMessageA(m_transmit, kTransmitRequest, 0, 0);
          return AllSent().find(expected, before) != std::string::npos;
        },
        kWaitMs))
        << expected << " not in " << AllSent().substr(before);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ReceiveSwitches() > switches && WindowText(m_transmit).empty(); },
                                       kWaitMs))
        << WindowText(m_transmit);
  }

  // Waits for the contact to be logged (the fields cleared) or for KORVEN's
  // message box; a box is answered and its text returned.
  std::string OutcomeOfLogging() { return e2e::OutcomeOfLogging(m_call, kWaitMs); }

  // One whole contact: the exchange sent, the sign-off logging and clearing it.
  void WorkContact(int i, const std::string& number) {
    Type(m_call, CallOf(i));
    ASSERT_EQ(SerialShown(), "Nr " + number) << i;
    SendExchange(CallOf(i), number);
    Click(kMacroF5);
    ASSERT_EQ(OutcomeOfLogging(), "") << i;
  }

  std::vector<std::string> LoggerRecords() const {
    std::vector<std::string> records;
    const std::string bytes = testsupport::ReadWholeFile(m_session->Folder().File(kRecords));
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
      records.push_back(bytes.substr(start, end - start));
    return records;
  }

  std::vector<std::map<std::string, std::string>> JournalRecords() const {
    const logbook::AdifContents journal =
        logbook::ParseAdif(testsupport::ReadWholeFile(m_session->Folder().File(kJournal)));
    EXPECT_EQ(journal.damaged, 0u);
    std::vector<std::map<std::string, std::string>> records;
    for (const logbook::AdifEntry& entry : journal.records) records.emplace_back(entry.fields.begin(), entry.fields.end());
    return records;
  }

  // The ninth field of a DXbase record: the notes.
  static std::string NotesOf(const std::string& record) {
    std::size_t at = 0;
    for (int field = 0; field < 8; ++field) at = record.find('#', at) + 1;
    return record.substr(at, record.find('#', at) - at);
  }

  std::unique_ptr<KorvenSession> m_session;
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  std::string m_sentBefore;  // what the engine was handed before a restart
  HWND m_main = nullptr;
  HWND m_console = nullptr;
  HWND m_call = nullptr;
  HWND m_exch = nullptr;
  HWND m_transmit = nullptr;
  HWND m_receive = nullptr;
};

TEST_F(ContestSerialSession, FiftyContactsNumberedInOrderThroughClearsFailuresAndACrash) {
  SetUpMacros();
  EXPECT_EQ(SerialShown(), "Nr 001");
  EXPECT_TRUE(IsWindowVisible(m_exch));

  for (int i = 1; i <= 20; ++i) WorkContact(i, Three(i));

  // Killed after contact 20: started again, it goes on at 021.
  KillAndRestart();
  SetUpMacros();
  ASSERT_TRUE(m_session->WaitForControlText(kSerialStatic, "Nr 021"));

  // A contact that sent 021 and is cleared unlogged gives 021 to the next.
  Type(m_call, "W9ZZZ");
  SendExchange("W9ZZZ", "021");
  SendExchange("W9ZZZ", "021");  // a repeat ("NR?") sends the same number
  Click(kClearQso);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(m_call).empty(); }, kWaitMs));
  EXPECT_EQ(SerialShown(), "Nr 021");

  for (int i = 21; i <= 50; ++i) {
    if (i != 33) {
      WorkContact(i, Three(i));
      continue;
    }
    // A failed log and its retry keep the number.
    Type(m_call, CallOf(i));
    SendExchange(CallOf(i), "033");
    StopLogger();
    Click(kMacroF5);
    EXPECT_NE(OutcomeOfLogging(), "");
    EXPECT_EQ(WindowText(m_call), CallOf(i));
    EXPECT_EQ(SerialShown(), "Nr 033");
    SendExchange(CallOf(i), "033");
    StartLogger();
    Click(kLogQso);
    ASSERT_EQ(OutcomeOfLogging(), "");
  }
  EXPECT_EQ(SerialShown(), "Nr 051");
  ASSERT_EQ(m_session->Close(), 0);

  // What the engine was handed: every number in order, the cleared contact's among them.
  const std::string sent = AllSent();
  std::size_t at = 0;
  for (int i = 1; i <= 50; ++i) {
    if (i == 21) {
      at = sent.find("W9ZZZ 599 021 021", at);
      ASSERT_NE(at, std::string::npos);
    }
    const std::string exchange = CallOf(i) + " 599 " + Three(i) + " " + Three(i);
    at = sent.find(exchange, at);
    ASSERT_NE(at, std::string::npos) << exchange;
  }

  const auto journal = JournalRecords();
  ASSERT_EQ(journal.size(), 50u);
  for (int i = 1; i <= 50; ++i) {
    const auto& record = journal[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(record.at("CALL"), CallOf(i));
    EXPECT_EQ(record.at("CONTEST_ID"), kContestName);
    EXPECT_EQ(record.at("STX"), Three(i));
  }
  std::vector<std::string> notes;
  for (const std::string& record : LoggerRecords()) notes.push_back(NotesOf(record));
  ASSERT_EQ(notes.size(), 50u);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(notes[static_cast<std::size_t>(i - 1)], "Nr " + Three(i) + " ") << i;
}

TEST_F(ContestSerialSession, NewContestStartsAtTheFirstNumberAndTheExchangeTypedIsLogged) {
  SetUpMacros();
  WorkContact(1, "001");
  WorkContact(2, "002");
  ASSERT_EQ(SerialShown(), "Nr 003");

  PostMessageA(m_main, WM_COMMAND, kContestCommand, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { return (dialog = FindWindowA("#32770", "Contest")) != nullptr && IsWindowVisible(dialog); }, kWaitMs));
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 1120)), kContestName);
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 1121)), "1");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 1122)), "3");
  const std::string startBefore = Setting("ContestStart");
  // New Contest may come in the same second as the contest's start: it must be later.
  testsupport::PumpFor(1100);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kNewContestButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, kNewContestButton)));
  ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA("#32770", "Contest") == nullptr; }, kWaitMs));
  ASSERT_TRUE(m_session->WaitForControlText(kSerialStatic, "Nr 001"));
  EXPECT_NE(Setting("ContestStart"), startBefore);
  EXPECT_EQ(Setting("ContestName"), kContestName);

  // "MA" typed into Exch is logged as SRX_STRING.
  Type(m_call, CallOf(3));
  Type(m_exch, "ma");
  EXPECT_EQ(WindowText(m_exch), "MA");
  SendExchange(CallOf(3), "001");
  Click(kMacroF5);
  ASSERT_EQ(OutcomeOfLogging(), "");
  EXPECT_EQ(WindowText(m_exch), "");  // cleared with the rest
  ASSERT_EQ(m_session->Close(), 0);

  const auto journal = JournalRecords();
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[2].at("STX"), "001");
  EXPECT_EQ(journal[2].at("SRX_STRING"), "MA");
  EXPECT_EQ(journal[2].count("SRX"), 0u);
  const auto records = LoggerRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(NotesOf(records[2]), "Nr 001/MA ");
}

// Received text for the double-click: a serial number, then a state.
class ContestCaptureSession : public ContestSerialSession {
 protected:
  ContestCaptureSession() : ContestSerialSession("100 text 045\\r\\n\n") {}

  // Double-clicks the first word of the receive pane.
  void DoubleClickFirstWord() {
    const LPARAM firstWord = MAKELPARAM(4, 4);
    PostMessageA(m_receive, WM_LBUTTONDOWN, MK_LBUTTON, firstWord);
    PostMessageA(m_receive, WM_LBUTTONUP, 0, firstWord);
    PostMessageA(m_receive, WM_LBUTTONDBLCLK, MK_LBUTTON, firstWord);
    PostMessageA(m_receive, WM_LBUTTONUP, 0, firstWord);
  }
};

TEST_F(ContestCaptureSession, ADoubleClickedNumberGoesToExchAndIsLoggedAsSrx) {
  ASSERT_NE(m_receive, nullptr);
  // The receive pane may show the zero slashed; either way it is a digit.
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { return m_session->ControlText(kReceivePane).find("45\r\n") != std::string::npos; }, kWaitMs))
      << m_session->ControlText(kReceivePane);
  Type(m_call, "W1AW");
  DoubleClickFirstWord();
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { return WindowText(m_exch) == "045" || WindowText(m_exch) == "\xD8" "45"; }, kWaitMs))
      << WindowText(m_exch);
  EXPECT_EQ(WindowText(m_call), "W1AW");  // not taken for a call
  Click(kLogQso);
  ASSERT_EQ(OutcomeOfLogging(), "");
  ASSERT_EQ(m_session->Close(), 0);

  const auto journal = JournalRecords();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].at("STX"), "001");
  EXPECT_EQ(journal[0].at("SRX"), "45");
  const auto records = LoggerRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(NotesOf(records[0]), "Nr 001/045 ");
}

class ContestStateCaptureSession : public ContestCaptureSession {
 protected:
  ContestStateCaptureSession() { m_session = std::make_unique<KorvenSession>("100 text MA\\r\\n\n"); }
};

TEST_F(ContestStateCaptureSession, ADoubleClickedStateStillGoesToTheStateField) {
  ASSERT_NE(m_receive, nullptr);
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { return m_session->ControlText(kReceivePane).find("MA\r\n") != std::string::npos; }, kWaitMs))
      << m_session->ControlText(kReceivePane);
  DoubleClickFirstWord();
  // A word without a digit opens the capture menu; its State command takes the word.
  HWND menu = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); },
                                     kWaitMs));
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { HWND open = FindWindowA("#32768", nullptr); return open == nullptr || !IsWindowVisible(open); }, kWaitMs));
  EXPECT_EQ(WindowText(m_exch), "");
  PostMessageA(m_receive, WM_COMMAND, kCaptureState, 0);
  const HWND state = FindChildByIdAndClass(m_main, kStateField, "RICHEDIT");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return WindowText(state) == "MA"; }, kWaitMs)) << WindowText(state);
  EXPECT_EQ(WindowText(m_exch), "");
}

}  // namespace
