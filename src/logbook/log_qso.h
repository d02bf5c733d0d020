#pragma once

#include <windows.h>

#include <functional>

#include "logbook/adif_journal.h"
#include "logbook/log_outcome.h"
#include "logbook/logged_contact.h"

class CTesselDoc;

// Log QSO: turns the slashed zeros in the document's QSO field texts back into
// digits, and for a contact with a call sign appends it to the journal
// "KORVEN.adi" in the working folder and sends the record to the window of
// class "DXbase". `logged` remembers what became of the contact, so logging it
// again writes no second journal record and, once DXbase has it, sends no
// second copy. `clearFields` runs only when the settings ask to clear after
// logging and DXbase has the record; otherwise the fields stay and a message
// box owned by `owner` tells the operator. A failed journal write is shown too.
// `onLogged` sees the contact (digit zeros restored) the first time the
// journal or DXbase keeps it, before any clear. True when DXbase has it.
bool LogQso(CTesselDoc& doc, HWND owner, logbook::LoggedContact& logged, const std::function<void()>& clearFields,
            const std::function<void(const logbook::QsoTexts&)>& onLogged = {});

namespace logbook {
// The system clock's time now, in UTC: the time a contact is logged at.
UtcTime UtcNow();
}  // namespace logbook

// How long DXbase may take to answer before the contact counts as not logged.
inline constexpr UINT kDxbaseAnswerTimeoutMs = logbook::kDxbaseAnswerSeconds * 1000;
