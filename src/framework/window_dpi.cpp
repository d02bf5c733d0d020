#include "framework/window_dpi.h"

#include "framework/display_scale.h"

namespace {
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Windows before 10 (version 1607) have no per-window scale.
GetDpiForWindowFunction PerWindowDpi() {
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return function;
}
}  // namespace

int WindowDpi(HWND window) {
  if (const auto perWindow = PerWindowDpi(); perWindow && window) {
    if (const UINT dpi = perWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : display_scale::kDesignDpi;
}

RECT WorkAreaNear(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}
