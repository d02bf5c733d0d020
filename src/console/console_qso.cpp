// Clear QSO Info: every field emptied, the reports back to 599 while
// "Default 599" is on, and the call field last, so it keeps the focus. The
// frequency goes back at once: the radio has not moved, and the engine
// reports the frequency only when it changes.
#include "capture/qso_field_edit.h"
#include "console/console_values.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"

namespace {

void Clear(CTesselDoc& document, int field) {
  if (CQsoFieldEdit* edit = document.m_pFields[field]) edit->ClearText();
}

// Puts 599 into an unfocused report field: it replaces the whole text.
template <class ReportField>
void Refill(CTesselDoc& document, int field) {
  if (auto* edit = dynamic_cast<ReportField*>(document.m_pFields[field])) edit->InsertDefaultReport();
}

}  // namespace

void CTesselView::ClearQsoInfo() {
  m_logSession.contact.Forget();
  m_logSession.serial.Cleared();
  ShowSerial();
  CTesselDoc& document = *Document();
  // The one the engine reported, else the one the operator typed.
  const std::string frequency =
      m_reportedFrequency.empty() ? document.m_fieldTexts[CTesselDoc::kFreq] : m_reportedFrequency;
  Clear(document, CTesselDoc::kCtlName);
  if (!document.m_pSettings->default599) {
    Clear(document, CTesselDoc::kCtlRstr);
    Clear(document, CTesselDoc::kCtlRsts);
  } else {
    const console::ReportRefill refill =
        console::ReportsToRefill(document.m_fieldTexts[CTesselDoc::kRstr], document.m_fieldTexts[CTesselDoc::kRsts]);
    if (refill.rstr) Refill<CRstrFieldEdit>(document, CTesselDoc::kCtlRstr);
    if (refill.rsts) Refill<CRstsFieldEdit>(document, CTesselDoc::kCtlRsts);
  }
  for (const int field : {CTesselDoc::kCtlFreq, CTesselDoc::kCtlGrid, CTesselDoc::kCtlIota, CTesselDoc::kCtlQth,
                          CTesselDoc::kCtlState, CTesselDoc::kCtlNotes, CTesselDoc::kCtlExch, CTesselDoc::kCtlCall}) {
    Clear(document, field);
    CQsoFieldEdit* edit = document.m_pFields[field];
    if (field == CTesselDoc::kCtlFreq && edit && !frequency.empty()) edit->SetText(frequency);
  }
}
