#include "shell/instance_marker.h"

namespace instance_marker {

bool ClaimFirstInstance(const std::string& name) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  return !(mutex && GetLastError() == ERROR_ALREADY_EXISTS);
}

bool RaiseRunningInstance(const std::string& name) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (!GetPropA(window, name.c_str())) continue;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    SetForegroundWindow(GetLastActivePopup(window));
    return true;
  }
  return false;
}

void MarkMainWindow(HWND window, const std::string& name) {
  SetPropA(window, name.c_str(), reinterpret_cast<HANDLE>(1));
}

}  // namespace instance_marker
