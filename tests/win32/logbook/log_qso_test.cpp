// Log QSO on a real console form with the ten QSO fields, against the logger
// stand-in as a real process (or no logger at all), in a working folder of
// its own where the journal lands.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/qso_field_edit.h"
#include "capture/qso_fields_setup.h"
#include "document/tessel_doc.h"
#include "logbook/adif_reader.h"
#include "logbook/log_qso.h"
#include "support/message_box_watch.h"
#include "resource.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

constexpr char kFrameClass[] = "KorvenLogQsoTestFrame";
constexpr char kLoggerProgram[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecordsName[] = "dxbase-records.log";
constexpr char kJournalName[] = "KORVEN.adi";
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kHangMs = 120000;
constexpr char kCaption[] = "KORVEN";
constexpr char kNotLoggedKept[] =
    "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
    "It is kept in the journal KORVEN.adi. The QSO fields are left as they are.";
constexpr char kTimedOutKept[] =
    "DXbase did not answer within 4 seconds. It may still log W1AW when it catches up: "
    "check DXbase before logging this contact again.\n"
    "The contact is kept in the journal KORVEN.adi. The QSO fields are left as they are.";

INT_PTR CALLBACK FormProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && CQsoFieldEdit::ReflectNotification(wParam, lParam)) return TRUE;
  return FALSE;
}

class LogQsoTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(kLoggerClass, nullptr), nullptr) << "a logger from an earlier case is still running";
    m_folder.MakeCurrent();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kFrameClass;
    RegisterClassA(&wc);  // fails harmlessly when an earlier case registered it
    m_frame = CreateWindowExA(0, kFrameClass, "log qso", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 320, nullptr,
                              nullptr, wc.hInstance, nullptr);
    ASSERT_NE(m_frame, nullptr);
    m_form = CreateDialogParamA(wc.hInstance, MAKEINTRESOURCEA(IDD_TESSEL_FORM), m_frame, FormProc, 0);
    ASSERT_NE(m_form, nullptr);
    ShowWindow(m_form, SW_SHOW);
    m_doc.m_pSettings = std::make_unique<StationSettings>();
    m_doc.m_pSettings->ApplyDefaults();
    m_doc.m_pSettings->clearAfterLog = 0;
    m_doc.m_pSettings->noFrequencyToDxbase = 0;
    ASSERT_TRUE(CreateQsoFields(m_doc, m_form));
  }

  void TearDown() override {
    m_logger.reset();
    testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) == nullptr; });
    DestroyWindow(m_frame);
    DeleteQsoFields(m_doc);
  }

  // Starts the logger stand-in in the working folder and waits for its window.
  void StartLogger(const std::string& options = "") {
    ASSERT_TRUE(testsupport::CopyProgram(kLoggerProgram, m_folder.Path(), kLoggerProgram));
    m_logger = std::make_unique<testsupport::ChildProcess>("\"" + m_folder.File(kLoggerProgram) + "\"" + options,
                                                           m_folder.Path());
    ASSERT_TRUE(m_logger->Started());
    ASSERT_TRUE(testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) != nullptr; },
                                       kStartTimeoutMs));
  }

  bool Log() {
    LogQsoHooks hooks;
    hooks.clearFields = [this] {
      ++m_clears;
      m_session.contact.Forget();
      for (CQsoFieldEdit* field : m_doc.m_pFields) field->ClearText();
    };
    hooks.onLogged = [this](std::uint64_t id, const logbook::QsoTexts& contact, const logbook::UtcTime&) {
      m_kept.emplace_back(id, contact.name);
    };
    hooks.showStatus = [this](const std::string& text) { m_status.push_back(text); };
    return LogQso(m_doc, m_form, m_session, hooks);
  }
  // The journal read back with the separate reader: one entry per record.
  logbook::AdifContents JournalRecords() const { return logbook::ParseAdif(Journal()); }
  static std::string ValueOf(const logbook::AdifEntry& record, const std::string& name) {
    for (const auto& [field, value] : record.fields)
      if (field == name) return value;
    return std::string();
  }
  std::string JournalPath() const {
    char full[MAX_PATH] = {};
    GetFullPathNameA(m_folder.File(kJournalName).c_str(), MAX_PATH, full, nullptr);
    return full;
  }

  CQsoFieldEdit* Field(CTesselDoc::FieldControl control) { return m_doc.m_pFields[control]; }
  std::string Shown(CTesselDoc::FieldControl control) {
    char text[256] = {};
    GetWindowTextA(Field(control)->m_hWnd, text, sizeof text);
    return text;
  }
  std::string& Text(CTesselDoc::FieldText text) { return m_doc.m_fieldTexts[text]; }

  // A contact typed into the fields.
  void TypeContact() {
    Field(CTesselDoc::kCtlCall)->SetText("w1aw");
    Field(CTesselDoc::kCtlName)->SetText("HIRAM");
    Field(CTesselDoc::kCtlRstr)->SetText("579");
    Field(CTesselDoc::kCtlFreq)->SetText("14085");
    Field(CTesselDoc::kCtlQth)->SetText("new york city");
    Field(CTesselDoc::kCtlState)->SetText("CT");
    Field(CTesselDoc::kCtlGrid)->SetText("FN31");
    Field(CTesselDoc::kCtlIota)->SetText("na-001");
    Field(CTesselDoc::kCtlNotes)->SetText("tnx qso");
  }
  static constexpr char kTypedRecord[] = "W1AW#579#599#14085#Hiram#RTTY#FN31#NA001#tnx qso#New York City#CT#####";

  std::string Records() const { return testsupport::ReadWholeFile(m_folder.File(kRecordsName)); }
  std::string Journal() const { return testsupport::ReadWholeFile(m_folder.File(kJournalName)); }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }

  testsupport::ScratchFolder m_folder;
  std::unique_ptr<testsupport::ChildProcess> m_logger;
  HWND m_frame = nullptr;
  HWND m_form = nullptr;
  CTesselDoc m_doc;
  logbook::LogSession m_session;
  int m_clears = 0;
  std::vector<std::pair<std::uint64_t, std::string>> m_kept;  // (contact id, name) seen kept
  std::vector<std::string> m_status;
};

TEST_F(LogQsoTest, RecordsReachTheLoggerByteForByte) {
  StartLogger();
  struct Case {
    const char* what;
    std::vector<std::pair<CTesselDoc::FieldText, std::string>> texts;
    bool noFrequency;
    std::string record;
  };
  const Case cases[] = {
      {"slashed-zero call",
       {{CTesselDoc::kCall, "G\xD8XYZ"}, {CTesselDoc::kRstr, "579"}, {CTesselDoc::kRsts, "559"},
        {CTesselDoc::kFreq, "7\xD8" "3\xD8"}},
       false, "G0XYZ#579#559#7030##RTTY##########"},
      {"six-character IOTA", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kIota, "EU-005"}}, false,
       "W1AW#599#599###RTTY##EU005########"},
      {"QTH cased", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kQth, "NEW york CITY"}}, false,
       "W1AW#599#599###RTTY####New York City######"},
      {"seven-word QTH", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kQth, "LA PAZ DE LA ISLA DEL MAR"}}, false,
       "W1AW#599#599###RTTY####La Paz De La Isla ######"},
      {"no frequency to DXbase", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kFreq, "14085"}}, true,
       "W1AW#599#599###RTTY##########"},
      {"empty reports", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kFreq, "14085"}}, false,
       "W1AW#599#599#14085##RTTY##########"},
      {"# in the notes", {{CTesselDoc::kCall, "W1AW"}, {CTesselDoc::kNotes, "QSL #VIA# BURO"}, {CTesselDoc::kState, "CT"}},
       false, "W1AW#599#599###RTTY###qsl via buro##CT#####"},
      {"letters from 0x80", {{CTesselDoc::kCall, "F5ABC"}, {CTesselDoc::kQth, "\xC9TAPLES"}, {CTesselDoc::kNotes, "CAF\xC9 \xD8K"}},
       false, "F5ABC#599#599###RTTY###caf\xC9 0k#\xC9taples######"s},
  };
  std::string expected;
  for (const Case& c : cases) {
    m_doc.m_fieldTexts = {};
    m_session.contact.Forget();  // a new contact each time, as after a clear
    for (const auto& [index, text] : c.texts) Text(index) = text;
    m_doc.m_pSettings->noFrequencyToDxbase = c.noFrequency ? 1 : 0;
    MessageBoxWatch boxes;
    EXPECT_TRUE(Log()) << c.what;
    EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
    // The send waits for the logger, so its file is complete on return.
    expected += c.record + "\n";
    EXPECT_EQ(Records(), expected) << c.what;
  }
  EXPECT_EQ(Count(Journal(), "<EOR>"), 8);
  EXPECT_EQ(Count(Journal(), "<EOH>"), 1);
  EXPECT_EQ(m_clears, 0);
}

TEST_F(LogQsoTest, TypedContactLoggedThenFieldsCleared) {
  m_doc.m_pSettings->clearAfterLog = 1;
  StartLogger();
  TypeContact();
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Records(), kTypedRecord + "\n"s);
  EXPECT_EQ(m_clears, 1);
  for (CTesselDoc::FieldControl control : {CTesselDoc::kCtlCall, CTesselDoc::kCtlName, CTesselDoc::kCtlQth,
                                           CTesselDoc::kCtlNotes, CTesselDoc::kCtlIota})
    EXPECT_EQ(Shown(control), "") << control;
  EXPECT_EQ(Text(CTesselDoc::kCall), "");
  EXPECT_NE(Journal().find("<CALL:4>W1AW <RST_RCVD:3>579 <RST_SENT:3>599 <FREQ:6>14.085 <BAND:3>20m "
                           "<MODE:4>RTTY <NAME:5>Hiram <QTH:13>New York City <STATE:2>CT <GRIDSQUARE:4>FN31 "
                           "<IOTA:6>NA-001 <COMMENT:7>TNX QSO <EOR>"),
            std::string::npos);
}

TEST_F(LogQsoTest, WithoutClearAfterLogTheFieldsKeepTheirSlashedZeros) {
  StartLogger();
  Field(CTesselDoc::kCtlCall)->SetText("G\xD8XYZ");
  Field(CTesselDoc::kCtlNotes)->SetText("R\xD8");
  EXPECT_TRUE(Log());
  EXPECT_EQ(Records(), "G0XYZ#599#599###RTTY###r0#######\n");
  EXPECT_EQ(m_clears, 0);
  EXPECT_EQ(Shown(CTesselDoc::kCtlCall), "G\xD8XYZ");
  EXPECT_EQ(Text(CTesselDoc::kCall), "G0XYZ");
  EXPECT_EQ(Text(CTesselDoc::kNotes), "R0");
}

TEST_F(LogQsoTest, EmptyCallDoesNothing) {
  m_doc.m_pSettings->clearAfterLog = 1;
  StartLogger();
  TypeContact();
  Field(CTesselDoc::kCtlCall)->ClearText();
  Field(CTesselDoc::kCtlName)->SetText("B\xD8");
  MessageBoxWatch boxes;
  EXPECT_FALSE(Log());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(m_clears, 0);
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kRecordsName)));
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kJournalName)));
  EXPECT_EQ(Shown(CTesselDoc::kCtlName), "B\xD8");
  EXPECT_EQ(Shown(CTesselDoc::kCtlQth), "NEW YORK CITY");
  // The slashed zeros go back before the call is looked at.
  EXPECT_EQ(Text(CTesselDoc::kName), "B0");
}

TEST_F(LogQsoTest, DxbaseAbsentKeepsFieldsAndSaysSo) {
  m_doc.m_pSettings->clearAfterLog = 1;
  TypeContact();
  {
    MessageBoxWatch boxes;
    EXPECT_FALSE(Log());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, kCaption);
    EXPECT_EQ(boxes.Boxes()[0].text, kNotLoggedKept);
  }
  EXPECT_EQ(m_clears, 0);
  EXPECT_EQ(Shown(CTesselDoc::kCtlCall), "W1AW");
  EXPECT_EQ(Shown(CTesselDoc::kCtlNotes), "TNX QSO");
  EXPECT_EQ(Count(Journal(), "<CALL:4>W1AW "), 1);

  // DXbase is looked up when sending: started now, it takes the same contact,
  // which the journal holds once.
  StartLogger();
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Records(), kTypedRecord + "\n"s);
  EXPECT_EQ(m_clears, 1);
  EXPECT_EQ(Count(Journal(), "<CALL:4>W1AW "), 1);
}

// A field corrected after a failed log: one journal record holding the
// correction, amended in place, and DXbase gets the contact once.
TEST_F(LogQsoTest, ACorrectionAfterAFailedLogAmendsTheOneRecord) {
  TypeContact();
  Field(CTesselDoc::kCtlName)->SetText("HIRM");
  {
    MessageBoxWatch boxes;
    EXPECT_FALSE(Log());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  const std::string first = Journal();
  Field(CTesselDoc::kCtlName)->SetText("HIRAM");
  StartLogger();
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Records(), kTypedRecord + "\n"s);
  const logbook::AdifContents journal = JournalRecords();
  EXPECT_EQ(journal.damaged, 0u);
  ASSERT_EQ(journal.records.size(), 1u);
  EXPECT_EQ(ValueOf(journal.records[0], "NAME"), "Hiram");
  // Rewritten where it stood, with the time of the first log.
  EXPECT_EQ(Journal().size(), first.size() + 1);
  EXPECT_EQ(Journal().substr(0, first.find("<NAME:")), first.substr(0, first.find("<NAME:")));
  // The worked-before index sees one contact, its values corrected.
  ASSERT_EQ(m_kept.size(), 2u);
  EXPECT_EQ(m_kept[0].first, m_kept[1].first);
  EXPECT_EQ(m_kept[1].second, "Hiram");
}

// Once DXbase has the contact, logging the same call again is asked: No logs
// nothing, Yes a second contact; a changed call is a new contact at once.
TEST_F(LogQsoTest, LoggingTheSameCallAgainIsAsked) {
  StartLogger();
  TypeContact();
  EXPECT_TRUE(Log());
  {
    MessageBoxWatch boxes(IDNO);
    EXPECT_FALSE(Log());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& question = boxes.Boxes()[0].text;
    EXPECT_EQ(question.rfind("W1AW was logged at ", 0), 0u) << question;
    EXPECT_NE(question.find(" on 20m. Log it again as a new contact?"), std::string::npos) << question;
    EXPECT_EQ(question.size(), std::string("W1AW was logged at 14:02 on 20m. Log it again as a new contact?").size());
  }
  EXPECT_EQ(Records(), kTypedRecord + "\n"s);
  EXPECT_EQ(JournalRecords().records.size(), 1u);
  EXPECT_EQ(Shown(CTesselDoc::kCtlCall), "W1AW");
  {
    MessageBoxWatch boxes(IDYES);
    EXPECT_TRUE(Log());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  EXPECT_EQ(Records(), kTypedRecord + "\n"s + kTypedRecord + "\n");
  EXPECT_EQ(JournalRecords().records.size(), 2u);
  ASSERT_EQ(m_kept.size(), 2u);
  EXPECT_NE(m_kept[0].first, m_kept[1].first);

  Field(CTesselDoc::kCtlCall)->SetText("K1ABC");
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Count(Records(), "\n"), 3);
  const logbook::AdifContents journal = JournalRecords();
  EXPECT_EQ(journal.damaged, 0u);
  ASSERT_EQ(journal.records.size(), 3u);
  EXPECT_EQ(ValueOf(journal.records[2], "CALL"), "K1ABC");
}

// After a time-out the next Log QSO asks before sending; the journal record
// is amended either way.
TEST_F(LogQsoTest, ARetryAfterATimeOutAsksFirst) {
  StartLogger(" -hang " + std::to_string(kHangMs));
  TypeContact();
  {
    MessageBoxWatch boxes;
    EXPECT_FALSE(Log());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kTimedOutKept);
  }
  Field(CTesselDoc::kCtlNotes)->SetText("late");
  {
    MessageBoxWatch boxes(IDNO);
    EXPECT_FALSE(Log());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& question = boxes.Boxes()[0].text;
    EXPECT_EQ(question.rfind("DXbase did not answer for W1AW at ", 0), 0u) << question;
    EXPECT_NE(question.find(" and may have logged it late. Send it again?"), std::string::npos) << question;
  }
  EXPECT_EQ(m_clears, 0);
  const logbook::AdifContents journal = JournalRecords();
  ASSERT_EQ(journal.records.size(), 1u);
  EXPECT_EQ(ValueOf(journal.records[0], "COMMENT"), "LATE");
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kRecordsName)));
}

TEST_F(LogQsoTest, AContactWithoutAFrequencyIsLoggedAndTheBandAskedFor) {
  StartLogger();
  TypeContact();
  Field(CTesselDoc::kCtlFreq)->ClearText();
  EXPECT_TRUE(Log());
  ASSERT_EQ(m_status.size(), 1u);
  EXPECT_EQ(m_status[0], "No band for W1AW: type the frequency");
  EXPECT_EQ(JournalRecords().records.size(), 1u);
  EXPECT_EQ(Count(Records(), "\n"), 1);
}

TEST_F(LogQsoTest, DxbaseHungCountsAsNotLogged) {
  m_doc.m_pSettings->clearAfterLog = 1;
  StartLogger(" -hang " + std::to_string(kHangMs));
  TypeContact();
  MessageBoxWatch boxes;
  EXPECT_FALSE(Log());
  // Returned while the logger still hangs: it has not taken the record.
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kRecordsName)));
  EXPECT_TRUE(m_logger->Running());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kTimedOutKept);
  EXPECT_EQ(m_clears, 0);
  EXPECT_EQ(Shown(CTesselDoc::kCtlCall), "W1AW");
  EXPECT_EQ(Count(Journal(), "<CALL:4>W1AW "), 1);
}

TEST_F(LogQsoTest, JournalThatCannotBeWrittenIsReported) {
  m_doc.m_pSettings->clearAfterLog = 1;
  ASSERT_TRUE(CreateDirectoryA(m_folder.File(kJournalName).c_str(), nullptr));
  StartLogger();
  TypeContact();
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  EXPECT_EQ(Records(), kTypedRecord + "\n"s);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The contact with W1AW was logged in DXbase but could not be written to the journal " + JournalPath() +
                ".");
  EXPECT_EQ(m_clears, 1);
  EXPECT_EQ(m_status, std::vector<std::string>{"Cannot write the journal " + JournalPath()});
  // Said once a session: from now on only in the status pane.
  TypeContact();
  Field(CTesselDoc::kCtlCall)->SetText("K1ABC");
  MessageBoxWatch later;
  EXPECT_TRUE(Log());
  EXPECT_TRUE(later.Boxes().empty());
  EXPECT_EQ(m_status.size(), 2u);
  EXPECT_EQ(m_status.back(), "Cannot write the journal " + JournalPath());
}

TEST_F(LogQsoTest, JournalHeldOpenByAnotherProgramKeepsItsContent) {
  const std::string old = "old journal\r\n<EOH>\r\n";
  testsupport::WriteWholeFile(m_folder.File(kJournalName), old);
  const HANDLE held = CreateFileA(m_folder.File(kJournalName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TypeContact();
  MessageBoxWatch boxes;
  EXPECT_FALSE(Log());
  CloseHandle(held);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
            "It could not be written to the journal " + JournalPath() + " either. The QSO fields are left as they are.");
  EXPECT_EQ(Journal(), old);
  EXPECT_EQ(Shown(CTesselDoc::kCtlCall), "W1AW");
}

// A logger window in this process that sees the message itself and refuses it.
struct SeenCopyData {
  WPARAM sender = 0;
  ULONG_PTR kind = 0;
  std::string bytes;
  DWORD byteCount = 0;
};
SeenCopyData g_seen;

LRESULT CALLBACK RefusingLoggerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_COPYDATA) return DefWindowProcA(window, msg, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  g_seen.sender = wParam;
  g_seen.kind = data->dwData;
  g_seen.byteCount = data->cbData;
  g_seen.bytes.assign(static_cast<const char*>(data->lpData), data->cbData);
  return FALSE;
}

// DXbase's answer value is not part of its interface: a logger that answers
// FALSE has still taken the record.
TEST_F(LogQsoTest, AnswerValueDoesNotDecideLogged) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RefusingLoggerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kLoggerClass;
  ASSERT_NE(RegisterClassA(&wc), 0);
  const HWND logger = CreateWindowExA(0, kLoggerClass, "refusing", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                      wc.hInstance, nullptr);
  ASSERT_NE(logger, nullptr);
  m_doc.m_pSettings->clearAfterLog = 1;
  TypeContact();
  MessageBoxWatch boxes;
  EXPECT_TRUE(Log());
  DestroyWindow(logger);
  UnregisterClassA(kLoggerClass, wc.hInstance);

  EXPECT_EQ(g_seen.sender, reinterpret_cast<WPARAM>(m_frame));
  EXPECT_EQ(g_seen.kind, 10001u);
  EXPECT_EQ(g_seen.byteCount, sizeof kTypedRecord - 1);
  EXPECT_EQ(g_seen.bytes, kTypedRecord);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(m_clears, 1);
}

}  // namespace
