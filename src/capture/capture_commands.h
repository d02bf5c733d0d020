#pragma once

#include <windows.h>

#include <string>

class CTesselDoc;

// Capture from the receive pane's rich-edit control into the QSO fields.
namespace capture {

// After the control's own double-click handling: a report, IOTA reference,
// grid square or call sign goes to its field; a word without a digit opens
// the capture menu (returned true, for the caller to show) with the
// double-clicked word selected again. In a contest a number that is no report
// goes to the Exch field instead of the call field. `point` is where the double-click was,
// in the control's client co-ordinates.
bool OnDoubleClick(HWND receiveEdit, CTesselDoc& document, LPARAM point);

// One of the capture menu's commands (32807..32815); `captureWord` keeps the word taken.
void OnMenuCommand(HWND receiveEdit, CTesselDoc& document, UINT commandId, std::string& captureWord);

}  // namespace capture
