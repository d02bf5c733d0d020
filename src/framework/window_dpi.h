#pragma once

#include <windows.h>

// The scale a window is drawn at, in dots per inch: its monitor's where the
// system tells it per window, otherwise the system's. 96 when nothing answers.
int WindowDpi(HWND window);

// The work area of the monitor that holds most of `rect` (screen coordinates).
RECT WorkAreaNear(const RECT& rect);
