#pragma once

// What an operator does to a running KORVEN from outside, shared by the
// end-to-end sessions: type into a field, press a button, answer the box that
// follows a Log QSO, rewrite a macro, and start or steer the logger stand-in.

#include <windows.h>

#include <memory>
#include <string>

#include "support/child_process.h"

namespace e2e {

class KorvenSession;

// Clicks into the field, selects all of it and types `text` over it.
void TypeInto(HWND field, const std::string& text);
// Presses a push button of `form` as a click would (posted).
void ClickButton(HWND form, int id);
// Waits for the call field to clear or for KORVEN's message box; a box is
// answered with OK and its text returned ("" when the fields cleared).
std::string OutcomeOfLogging(HWND callField, DWORD waitMs);
// Opens Macro Setup for F`k` by the button's context menu, writes `title`
// and `text` and presses OK; false when the dialog did not come or go.
bool EditMacro(HWND mainWindow, int buttonId, int k, const std::string& title, const std::string& text,
               DWORD waitMs);
// Copies the logger stand-in into the session's folder and starts it there;
// null unless its window came up.
std::unique_ptr<testsupport::ChildProcess> StartLogger(const KorvenSession& session, DWORD waitMs);
// Sends the logger stand-in one of its control messages; false if it did not answer.
bool TellLogger(UINT message, WPARAM wParam, DWORD waitMs);

}  // namespace e2e
