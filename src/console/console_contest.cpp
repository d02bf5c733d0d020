// The console in a contest: the Exch field and its label, the "Nr 012"
// static right of the report fields, and the serial number the current
// contact sends. Outside a contest all three are hidden and 'nr' stays text.
#include "capture/qso_field_edit.h"
#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "logbook/contest_serial.h"
#include "resource.h"

void CTesselView::SetContest(const logbook::Contest& contest) {
  m_logSession.contest = contest;
  Document()->m_inContest = contest.Active();
  m_logSession.serial.Reset(contest.Active() ? logbook::NextSerialInJournal(m_logSession.journalPath, contest)
                                             : contest.firstNumber);
  const int show = contest.Active() ? SW_SHOWNA : SW_HIDE;
  for (const int id : {IDC_EXCH_LABEL, IDC_SERIAL_NUMBER})
    if (HWND control = GetDlgItem(m_hWnd, id)) ShowWindow(control, show);
  if (HWND frame = GetDlgItem(m_hWnd, IDC_EXCH_FRAME)) ShowWindow(frame, SW_HIDE);
  if (CQsoFieldEdit* exch = Document()->m_pFields[CTesselDoc::kCtlExch]) ShowWindow(exch->m_hWnd, show);
  if (m_workedBefore) m_workedBefore->SetContest(contest);
  ShowSerial();
}

std::optional<std::string> CTesselView::SerialForMacro() {
  const logbook::Contest& contest = m_logSession.contest;
  if (!contest.Active()) return std::nullopt;
  const int number = m_logSession.serial.Take(Document()->m_fieldTexts[CTesselDoc::kCall]);
  ShowSerial();
  return logbook::SerialText(number, contest.digits);
}

void CTesselView::ShowSerial() {
  const logbook::Contest& contest = m_logSession.contest;
  const std::string text =
      contest.Active() ? "Nr " + logbook::SerialText(m_logSession.serial.Shown(), contest.digits) : std::string();
  SetDlgItemTextA(m_hWnd, IDC_SERIAL_NUMBER, text.c_str());
}
