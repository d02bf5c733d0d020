// Settings, "Contest...": the contest kept in the registry beside the
// worked-before log, and handed to the console at start-up and when changed.
#include <cstdio>
#include <string>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/app.h"
#include "logbook/adif_journal.h"
#include "logbook/contest_serial.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "shell/contest_dlg.h"
#include "shell/main_frame.h"

namespace {

// "20270101 120000": the moment as ADIF writes a date and a time.
std::string MomentText(std::int64_t seconds) {
  // Year, month and day run together before the one blank, and the time after it, so MomentOf can
  // split the text there again.
  const logbook::UtcTime time = logbook::UtcTimeOf(seconds);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d%02d%02d", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text;
}

// Reads what MomentText writes: "20270101 120000" splits into "20270101" and "120000". Text
// without a blank, such as an empty entry, and a date or time that does not parse both give 0.
std::int64_t MomentOf(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return 0;
  return logbook::AdifMoment(text.substr(0, blank), text.substr(blank + 1)).value_or(0);
}

// A number out of range is replaced by the fallback, not moved to the nearest limit: with limits 0
// to 999999, "1000000" gives the fallback. Text that is no number gives it too.
int NumberOf(const std::string& text, int fallback, int lowest, int highest) {
  const std::optional<int> value = logbook::SerialValue(text);
  return value && *value >= lowest && *value <= highest ? *value : fallback;
}

}  // namespace

// Each entry is checked by itself, so one unreadable value falls back alone and the others are
// kept.
logbook::Contest CMainFrame::StoredContest() const {
  const CWinApp* app = AfxGetApp();
  logbook::Contest contest;
  contest.name = app->GetProfileString(kSettingsSection, kContestNameEntry);
  contest.firstNumber = NumberOf(app->GetProfileString(kSettingsSection, kContestFirstNumberEntry),
                                 logbook::kDefaultFirstSerial, 0, CContestDlg::kMaxFirstNumber);
  contest.digits = NumberOf(app->GetProfileString(kSettingsSection, kContestDigitsEntry),
                            logbook::kDefaultSerialDigits, logbook::kMinSerialDigits, logbook::kMaxSerialDigits);
  contest.startUtcSeconds = MomentOf(app->GetProfileString(kSettingsSection, kContestStartEntry));
  return contest;
}

// The numbers are written as plain decimal text, which StoredContest reads back through NumberOf.
void CMainFrame::StoreContest(const logbook::Contest& contest) {
  const CWinApp* app = AfxGetApp();
  app->WriteProfileString(kSettingsSection, kContestNameEntry, contest.name);
  app->WriteProfileString(kSettingsSection, kContestFirstNumberEntry, std::to_string(contest.firstNumber));
  app->WriteProfileString(kSettingsSection, kContestDigitsEntry, std::to_string(contest.digits));
  app->WriteProfileString(kSettingsSection, kContestStartEntry, MomentText(contest.startUtcSeconds));
}

void CMainFrame::ApplyContest() {
  CTesselDoc* document = Document();
  // The contest is read from the registry again, so a change must be stored before this is called.
  // Without a document or console nothing happens.
  if (document && document->m_pConsole) document->m_pConsole->SetContest(StoredContest());
}

void CMainFrame::OnContest() {
  // Starting from the stored contest keeps its start time when just the numbers are changed.
  logbook::Contest contest = StoredContest();
  CContestDlg dialog;
  dialog.m_name = contest.name;
  dialog.m_firstNumber = contest.firstNumber;
  dialog.m_digits = contest.digits;
  if (dialog.DoModal(m_hWnd) != IDOK) return;
  // Another name is another contest, and the same name next year too: its contacts begin now.
  const bool newContest = dialog.m_newContest || dialog.m_name != contest.name;
  contest.name = dialog.m_name;
  contest.firstNumber = dialog.m_firstNumber;
  contest.digits = dialog.m_digits;
  if (newContest) contest.startUtcSeconds = logbook::UtcSeconds(logbook::UtcNow());
  // Stored first, because ApplyContest takes its values from the registry and would otherwise hand
  // the console the old contest.
  StoreContest(contest);
  ApplyContest();
}
