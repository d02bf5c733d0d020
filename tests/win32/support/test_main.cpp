// Entry point of every Win32 test program: the controls KORVEN uses are made
// available exactly as the program does at start-up.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  LoadLibraryA("RICHED32.DLL");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
