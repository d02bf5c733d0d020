// Switches the running KORVEN to fast demo through its demo mode command and
// the DemoMode dialog, as an operator would. For the idle measurement:
//   <build>/wine-run <build>/bin/korven_demo_poke.exe
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "resource.h"

namespace {

BOOL CALLBACK FindKorven(HWND window, LPARAM found) {
  char title[128] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::strncmp(title, "KORVEN 1.20", 11) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

template <typename Find>
HWND WaitFor(Find find) {
  for (int i = 0; i < 300; ++i) {
    if (HWND window = find()) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int main() {
  HWND korven = WaitFor([] {
    HWND found = nullptr;
    EnumWindows(&FindKorven, reinterpret_cast<LPARAM>(&found));
    return found;
  });
  if (!korven) {
    std::puts("KORVEN's window not found");
    return 1;
  }
  PostMessageA(korven, WM_COMMAND, ID_DEMO_MODE, 0);
  HWND dialog = WaitFor([] { return FindWindowA("#32770", "DemoMode"); });
  if (!dialog) {
    std::puts("DemoMode dialog not found");
    return 1;
  }
  SendDlgItemMessageA(dialog, IDC_DEMO_ON, BM_SETCHECK, BST_CHECKED, 0);
  SendDlgItemMessageA(dialog, IDC_FAST_DEMO, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  std::puts("fast demo on");
  return 0;
}
