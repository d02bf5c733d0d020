#include "logbook/full_path.h"
#include "logbook/log_qso.h"

#include <string>

#include "document/tessel_doc.h"
#include "framework/resource_strings.h"
#include "logbook/adif_journal.h"
#include "logbook/log_outcome.h"
#include "logbook/qso_record.h"
#include "logbook/worked_before_loader.h"

namespace {

constexpr char kDxbaseClass[] = "DXbase";

logbook::QsoTexts TextsOf(const CTesselDoc& doc) {
  const auto& texts = doc.m_fieldTexts;
  logbook::QsoTexts qso;
  qso.call = texts[CTesselDoc::kCall];
  qso.name = texts[CTesselDoc::kName];
  qso.reportReceived = texts[CTesselDoc::kRstr];
  qso.reportSent = texts[CTesselDoc::kRsts];
  qso.frequency = texts[CTesselDoc::kFreq];
  qso.qth = texts[CTesselDoc::kQth];
  qso.state = texts[CTesselDoc::kState];
  qso.grid = texts[CTesselDoc::kGrid];
  qso.iota = texts[CTesselDoc::kIota];
  qso.notes = texts[CTesselDoc::kNotes];
  qso.exchange = texts[CTesselDoc::kExch];
  return qso;
}

// Only the eight texts that may carry a slashed zero change.
void StoreDigitZeros(CTesselDoc& doc, const logbook::QsoTexts& qso) {
  auto& texts = doc.m_fieldTexts;
  texts[CTesselDoc::kCall] = qso.call;
  texts[CTesselDoc::kName] = qso.name;
  texts[CTesselDoc::kFreq] = qso.frequency;
  texts[CTesselDoc::kQth] = qso.qth;
  texts[CTesselDoc::kGrid] = qso.grid;
  texts[CTesselDoc::kIota] = qso.iota;
  texts[CTesselDoc::kNotes] = qso.notes;
  texts[CTesselDoc::kExch] = qso.exchange;
}

// Sends the record to the DXbase window found now.
//
// A WM_COPYDATA that times out is not taken back, nor always delivered. If
// DXbase's thread never retrieved it during the wait (DXbase hung before it
// came), the system cancels it and DXbase never sees it; if DXbase had begun
// handling it and is only slow, it runs to completion after the sender gave
// up. Wine does the same (ERROR_TIMEOUT, and a record sent to a hung logger
// never arrives). So after a time-out the program cannot know whether DXbase
// logs the contact, and the operator is told to check before logging again.
logbook::DxbaseAnswer SendToDxbase(const std::string& record, HWND owner) {
  const HWND dxbase = FindWindowA(kDxbaseClass, nullptr);
  if (!dxbase) return logbook::DxbaseAnswer::kAbsent;
  COPYDATASTRUCT data{};
  data.dwData = logbook::kDxbaseRecordData;
  data.cbData = static_cast<DWORD>(record.size());
  data.lpData = const_cast<char*>(record.data());
  const HWND mainWindow = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  DWORD_PTR answer = 0;
  SetLastError(ERROR_SUCCESS);
  const LRESULT sent = SendMessageTimeoutA(dxbase, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow),
                                           reinterpret_cast<LPARAM>(&data), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                           kDxbaseAnswerTimeoutMs, &answer);
  if (sent != 0) return logbook::DxbaseAnswer::kTaken;
  // What it returns is not part of DXbase's interface; only whether it answered.
  return IsWindow(dxbase) ? logbook::DxbaseAnswer::kTimedOut : logbook::DxbaseAnswer::kRefused;
}

bool Ask(HWND owner, const std::string& question) {
  return MessageBoxA(owner, question.c_str(), AppTitle().c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Keeps the contact in the journal: its own record amended while it is the
// journal's last, else a new one. True when the journal holds it now.
bool KeepInJournal(logbook::LogSession& session, const logbook::QsoTexts& qso) {
  logbook::LoggedContact& contact = session.contact;
  const std::optional<logbook::JournalPlace>& place = contact.Journal();
  const bool ownRecordHere = place && place->path == session.journalPath;
  std::optional<logbook::JournalPlace> kept;
  if (ownRecordHere) kept = logbook::AmendInJournal(*place, qso, contact.LoggedAt());
  // A record that could not be rewritten stays as it was rather than doubled;
  // one that is no longer the last (the file changed meanwhile) gets a successor.
  const bool stillLast = ownRecordHere && logbook::FileSizeNow(place->path) == place->end;
  if (!kept && !stillLast) kept = logbook::AppendToJournal(session.journalPath, qso, contact.LoggedAt());
  if (kept) contact.NoteJournal(*kept);
  return kept.has_value();
}

}  // namespace

bool LogQso(CTesselDoc& doc, HWND owner, logbook::LogSession& session, const LogQsoHooks& hooks) {
  logbook::QsoTexts qso = TextsOf(doc);
  logbook::RestoreDigitZeros(qso);
  StoreDigitZeros(doc, qso);
  if (qso.call.empty()) return false;

  const bool noFrequency = doc.m_pSettings && doc.m_pSettings->noFrequencyToDxbase != 0;
  const bool clearAfterLog = doc.m_pSettings && doc.m_pSettings->clearAfterLog != 0;
  logbook::LoggedContact& contact = session.contact;
  const logbook::LogStep step = contact.NextStep(qso.call);
  if (step == logbook::LogStep::kAskLogAgain &&
      !Ask(owner, logbook::LogAgainQuestion(contact.Call(), contact.LoggedAt(), contact.Band()))) {
    return false;
  }
  if (step == logbook::LogStep::kNew || step == logbook::LogStep::kAskLogAgain) contact.Begin(logbook::UtcNow());
  if (session.contest.Active()) {
    // The number logged is the one the contact was sent (or gets now, if none
    // was sent); a new contact after a logged one does not keep that one's.
    if (step == logbook::LogStep::kNew || step == logbook::LogStep::kAskLogAgain) session.serial.NewContact();
    qso.contestId = session.contest.name;
    qso.serialSent = logbook::SerialText(session.serial.Hold(), session.contest.digits);
  }

  const bool kept = KeepInJournal(session, qso);
  logbook::DxbaseAnswer answer = logbook::DxbaseAnswer::kNotSent;
  if (step == logbook::LogStep::kAskSendAgain && !Ask(owner, logbook::SendAgainQuestion(qso.call, contact.LoggedAt()))) {
    contact.NoteDxbase(logbook::DxbaseState::kTaken);  // the operator found it in DXbase
  } else {
    answer = SendToDxbase(logbook::BuildQsoRecord(qso, noFrequency), owner);
    contact.NoteDxbase(answer == logbook::DxbaseAnswer::kTaken      ? logbook::DxbaseState::kTaken
                       : answer == logbook::DxbaseAnswer::kTimedOut ? logbook::DxbaseState::kTimedOut
                                                                     : logbook::DxbaseState::kNotTaken);
  }
  contact.NoteTexts(qso);
  if (session.contest.Active() && (kept || answer == logbook::DxbaseAnswer::kTaken)) session.serial.Logged(qso.call);
  if ((kept || answer == logbook::DxbaseAnswer::kTaken) && hooks.onLogged)
    hooks.onLogged(contact.Id(), qso, contact.LoggedAt());

  const std::string journalPath = logbook::FullPath(session.journalPath);
  if (hooks.showStatus) hooks.showStatus(logbook::LogStatusText(qso.call, contact.Band(), kept, journalPath));
  // A journal that cannot be written is told in a box once a session; DXbase's troubles always are.
  const bool dxbaseTrouble = answer != logbook::DxbaseAnswer::kTaken && answer != logbook::DxbaseAnswer::kNotSent;
  const bool journalTrouble = !kept && !session.journalTroubleTold;
  // The message comes first: a clear would let the contact's call go.
  if (dxbaseTrouble || journalTrouble) {
    const std::string message = logbook::LogOutcomeMessage(qso.call, answer, kept, journalPath);
    if (!message.empty()) MessageBoxA(owner, message.c_str(), AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
    if (!kept) session.journalTroubleTold = true;
  }
  const bool taken = answer == logbook::DxbaseAnswer::kTaken;
  if (taken && clearAfterLog && hooks.clearFields) hooks.clearFields();
  return taken;
}

logbook::UtcTime logbook::UtcNow() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
