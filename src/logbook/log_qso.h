#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "logbook/adif_journal.h"
#include "logbook/log_outcome.h"
#include "logbook/logged_contact.h"

class CTesselDoc;

// What Log QSO hands back to the console.
struct LogQsoHooks {
  // Clears the QSO fields (Clear QSO Info).
  std::function<void()> clearFields;
  // The contact `id` was kept (journal or DXbase), with digit zeros restored,
  // logged at `when`; logged again as the same contact, with corrected values.
  std::function<void(std::uint64_t id, const logbook::QsoTexts&, const logbook::UtcTime& when)> onLogged;
  // Words for the first status pane ("" says nothing).
  std::function<void(const std::string&)> showStatus;
};

// Log QSO: turns the slashed zeros in the document's QSO field texts back into
// digits and, for a contact with a call sign, keeps it in the journal and
// sends the record to the window of class "DXbase". The contact in the fields
// is one contact until they are cleared: logged again after a failure, it
// amends its journal record and is sent only while DXbase has not taken it
// (after a time-out the operator is asked first); logged again once DXbase has
// it, with the same call, the operator is asked whether it is a new contact.
// `clearFields` runs only when the settings ask to clear after logging and
// DXbase has the record; otherwise the fields stay and a message box owned by
// `owner` tells the operator. A journal that cannot be written is told once a
// session in a box, and in the status pane at every Log QSO. True when DXbase
// took the contact now.
bool LogQso(CTesselDoc& doc, HWND owner, logbook::LogSession& session, const LogQsoHooks& hooks);

namespace logbook {
// The system clock's time now, in UTC: the time a contact is logged at.
UtcTime UtcNow();
}  // namespace logbook

// How long DXbase may take to answer before the contact counts as not logged.
inline constexpr UINT kDxbaseAnswerTimeoutMs = logbook::kDxbaseAnswerSeconds * 1000;
