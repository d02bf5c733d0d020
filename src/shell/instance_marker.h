#pragma once

#include <windows.h>

#include <string>

// One running copy per program file name: a named mutex says another copy
// runs, and a window property of the same name finds that copy's window.
namespace instance_marker {

// Creates the owned mutex; false when a copy with this name already runs.
// The mutex is kept for the life of the process.
bool ClaimFirstInstance(const std::string& name);
// Restores (if minimised) and brings to the front the first top-level window
// carrying the property, and its last active pop-up. False when none carries it.
bool RaiseRunningInstance(const std::string& name);
// Marks the main window of this copy.
void MarkMainWindow(HWND window, const std::string& name);

}  // namespace instance_marker
