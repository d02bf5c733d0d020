#pragma once

#include <windows.h>

#include "framework/display_scale.h"

// The scale a window is drawn at, in dots per inch: its monitor's where the
// system tells it per window, otherwise the system's. 96 when nothing answers.
int WindowDpi(HWND window);

// The work area of the monitor that holds most of `rect` (screen coordinates).
RECT WorkAreaNear(const RECT& rect);

// A Windows rectangle as the scaling rules take it.
inline display_scale::Rect ScaleRect(const RECT& rect) {
  return display_scale::Rect{rect.left, rect.top, rect.right, rect.bottom};
}
