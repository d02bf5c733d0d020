#include "logbook/log_qso.h"

#include <string>

#include "document/tessel_doc.h"
#include "framework/resource_strings.h"
#include "logbook/adif_journal.h"
#include "logbook/log_outcome.h"
#include "logbook/qso_record.h"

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
  return qso;
}

// Only the seven texts that may carry a slashed zero change.
void StoreDigitZeros(CTesselDoc& doc, const logbook::QsoTexts& qso) {
  auto& texts = doc.m_fieldTexts;
  texts[CTesselDoc::kCall] = qso.call;
  texts[CTesselDoc::kName] = qso.name;
  texts[CTesselDoc::kFreq] = qso.frequency;
  texts[CTesselDoc::kQth] = qso.qth;
  texts[CTesselDoc::kGrid] = qso.grid;
  texts[CTesselDoc::kIota] = qso.iota;
  texts[CTesselDoc::kNotes] = qso.notes;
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

}  // namespace

bool LogQso(CTesselDoc& doc, HWND owner, logbook::LoggedContact& logged, const std::function<void()>& clearFields,
            const std::function<void(const logbook::QsoTexts&)>& onLogged) {
  logbook::QsoTexts qso = TextsOf(doc);
  logbook::RestoreDigitZeros(qso);
  StoreDigitZeros(doc, qso);
  if (qso.call.empty()) return false;

  const bool noFrequency = doc.m_pSettings && doc.m_pSettings->noFrequencyToDxbase != 0;
  const bool clearAfterLog = doc.m_pSettings && doc.m_pSettings->clearAfterLog != 0;
  const bool keptBefore = logged.InJournal(qso) || logged.InDxbase(qso);
  bool kept = logged.InJournal(qso);
  if (!kept && logbook::AppendToJournal(logbook::kJournalFileName, qso, logbook::UtcNow())) {
    kept = true;
    logged.NoteInJournal(qso);
  }
  logbook::DxbaseAnswer answer = logbook::DxbaseAnswer::kAlreadyTaken;
  if (!logged.InDxbase(qso)) {
    answer = SendToDxbase(logbook::BuildQsoRecord(qso, noFrequency), owner);
    if (answer == logbook::DxbaseAnswer::kTaken) logged.NoteInDxbase(qso);
  }
  const bool inDxbase = logged.InDxbase(qso);
  if (!keptBefore && (kept || inDxbase) && onLogged) onLogged(qso);
  // The message comes first: a clear would let the contact's call go.
  const std::string message = logbook::LogOutcomeMessage(qso.call, answer, kept);
  if (!message.empty()) MessageBoxA(owner, message.c_str(), AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
  if (inDxbase && clearAfterLog && clearFields) clearFields();
  return inDxbase;
}

logbook::UtcTime logbook::UtcNow() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
