// A stand-in for the DXbase logging program, for tests and the demo.
//
// A top-level window of class "DXbase". Each WM_COPYDATA with dwData 10001 is a
// QSO record: its cbData bytes are appended unchanged to "dxbase-records.log" in
// the current directory, followed by one "\n", and the message returns TRUE.
// Any other dwData returns FALSE and writes nothing. Closes on WM_CLOSE.
//
// Option "-hang MS": plays a hung DXbase. Each QSO record is taken only after
// MS milliseconds in which the stand-in handles no message at all.
//
// Tests change its behaviour while it runs with posted messages:
// - WM_APP + 1, wParam MS: hang now, handling no message for MS milliseconds,
//   so a record sent meanwhile waits unretrieved;
// - WM_APP + 2, wParam MS: from now on take each record only after MS
//   milliseconds, as "-hang" does (0 ends it).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kWindowClass[] = "DXbase";
constexpr char kCaption[] = "DXbase stand-in";
constexpr char kRecordFile[] = "dxbase-records.log";
constexpr ULONG_PTR kQsoRecord = 10001;
constexpr char kRecordEnd = '\n';
constexpr int kWidth = 360;
constexpr int kHeight = 120;
constexpr char kHangOption[] = "-hang";

constexpr UINT kHangNow = WM_APP + 1;
constexpr UINT kSlowRecords = WM_APP + 2;

DWORD g_hangMs = 0;

// The milliseconds after "-hang" on the command line, or 0.
DWORD HangFrom(const char* commandLine) {
  const char* option = commandLine ? std::strstr(commandLine, kHangOption) : nullptr;
  if (!option) return 0;
  const unsigned long ms = std::strtoul(option + sizeof kHangOption - 1, nullptr, 10);
  return static_cast<DWORD>(ms);
}

// One write per record, so a record is on disk whole as soon as the sender returns.
void AppendRecord(const COPYDATASTRUCT& data) {
  std::string bytes;
  if (data.lpData && data.cbData > 0) bytes.assign(static_cast<const char*>(data.lpData), data.cbData);
  bytes += kRecordEnd;
  const HANDLE file = CreateFileA(kRecordFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

LRESULT OnCopyData(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kQsoRecord) return FALSE;
  if (g_hangMs > 0) Sleep(g_hangMs);
  AppendRecord(*data);
  return TRUE;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kHangNow: Sleep(static_cast<DWORD>(wParam)); return 0;
    case kSlowRecords: g_hangMs = static_cast<DWORD>(wParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  g_hangMs = HangFrom(commandLine);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return 1;
  const HWND window = CreateWindowExA(0, kWindowClass, kCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
