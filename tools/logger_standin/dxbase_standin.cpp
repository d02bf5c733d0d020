// A stand-in for the DXbase logging program, for tests and the demo.
//
// A top-level window of class "DXbase". Each WM_COPYDATA with dwData 10001 is a
// QSO record: its cbData bytes are appended unchanged to "dxbase-records.log" in
// the current directory, followed by one "\n", and the message returns TRUE.
// Any other dwData returns FALSE and writes nothing. Closes on WM_CLOSE.
#include <windows.h>

#include <string>

namespace {

constexpr char kWindowClass[] = "DXbase";
constexpr char kCaption[] = "DXbase stand-in";
constexpr char kRecordFile[] = "dxbase-records.log";
constexpr ULONG_PTR kQsoRecord = 10001;
constexpr char kRecordEnd = '\n';
constexpr int kWidth = 360;
constexpr int kHeight = 120;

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
  AppendRecord(*data);
  return TRUE;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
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
