#pragma once

#include <windows.h>

#include <functional>

class CTesselDoc;

// Log QSO: turns the slashed zeros in the document's QSO field texts back into
// digits, and for a contact with a call sign appends it to the journal
// "KORVEN.adi" in the working folder and sends the record to the window of
// class "DXbase". `clearFields` runs only when the settings ask to clear after
// logging and DXbase took the record; otherwise the fields stay and a message
// box owned by `owner` tells the operator. A failed journal write is shown too.
// True when DXbase took the record.
bool LogQso(CTesselDoc& doc, HWND owner, const std::function<void()>& clearFields);

// How long DXbase may take to answer before the contact counts as not logged.
inline constexpr UINT kDxbaseAnswerTimeoutMs = 4000;
