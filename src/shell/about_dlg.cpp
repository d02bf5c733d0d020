#include "shell/about_dlg.h"

#include <direct.h>

#include <cstdio>

#include "framework/resource_strings.h"
#include "resource.h"

namespace {
constexpr std::uint64_t kBytesPerMegabyte = 1000000;

std::uint64_t FreeBytesOn(const std::string& root) {
  using GetFreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  if (HMODULE kernel = GetModuleHandleA("kernel32.dll")) {
    if (auto query = reinterpret_cast<GetFreeSpaceEx>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")))) {
      ULARGE_INTEGER available{}, total{}, free{};
      return query(root.c_str(), &available, &total, &free) ? available.QuadPart : 0;
    }
  }
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return 0;
  return static_cast<std::uint64_t>(freeClusters) * sectorsPerCluster * bytesPerSector;
}
}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

std::string CAboutDlg::FreeSpaceText(std::uint64_t bytesFree, char letter) {
  const std::string format = LoadResString(IDS_FREE_SPACE);
  char text[128] = {};
  std::snprintf(text, sizeof text, format.c_str(), static_cast<long long>(bytesFree / kBytesPerMegabyte), letter);
  return text;
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const char letter = static_cast<char>(_getdrive() + 64);
  const std::string root = std::string(1, letter) + ":\\";
  SetDlgItemTextA(m_hWnd, IDC_DISK_FREE, FreeSpaceText(FreeBytesOn(root), letter).c_str());
  return TRUE;
}

CHotKeysDlg::CHotKeysDlg() : CDialog(IDD_HOTKEYS) {}
