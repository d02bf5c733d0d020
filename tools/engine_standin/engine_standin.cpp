// A stand-in for the MMTTY engine, for tests and the demo (copied next to the
// terminal as MMTTY.EXE).
//
// - A top-level window of class "TMmttyWd"; "-m" shows it minimised, "-t" as the
//   small display, "-r" as the full panel, "-d" marks it docked (caption only).
//   Codes 5 and 6 move and size it.
// - At start it posts the engine message "MMTTY" with 0x8000 and its own handle to
//   all top-level windows. Code 0 gives it the terminal's window; the first code 0
//   starts the script "mmtty-script.txt" from the current directory (see script.h),
//   whose reports are posted to that window. Nothing else is posted before that.
// - It appends to "mmtty-standin.log" in the current directory, one line each,
//   written at once:
//     "cmdline <arguments>"        at start ("cmdline" alone without arguments)
//     "code <code> value <value>"  each engine message received, both in signed decimal
//                                  (its own 0x8000 announcement coming back is left out)
//     "script line <n> ignored"    a script line that could not be read
//     "close"                      on WM_CLOSE, after which it ends
//     "close ignored"              on WM_CLOSE with the option ignore-close
//     "close delayed <ms>"         on WM_CLOSE with close-delay ("close" follows when it ends)
//     "close hang <ms>"            on WM_CLOSE with hang-on-close, before it stops pumping
// - Options that play a misbehaving engine (ignoring WM_CLOSE, closing late,
//   hanging) come from "mmtty-standin-options.txt" (see options.h).
#include <windows.h>

#include <cstdint>
#include <string>

#include "options.h"
#include "script.h"

namespace {

constexpr char kWindowClass[] = "TMmttyWd";
constexpr char kEngineMessageName[] = "MMTTY";
constexpr char kLogFile[] = "mmtty-standin.log";
constexpr char kScriptFile[] = "mmtty-script.txt";
constexpr DWORD kMaxScriptBytes = 1 << 20;

constexpr WPARAM kCodeHello = 0;
constexpr WPARAM kCodeMove = 5;
constexpr WPARAM kCodeSize = 6;
constexpr WPARAM kCodeAnnounce = 0x8000;
constexpr UINT_PTR kScriptTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr DWORD kHangStepMs = 50;
constexpr DWORD kMaxOptionsBytes = 4096;
constexpr int kHalfWordShift = 16;
constexpr LPARAM kHalfWordMask = 0xFFFF;

constexpr int kPanelWidth = 480;
constexpr int kFullPanelHeight = 320;
constexpr int kDisplayHeight = 160;

// Appends one line to the log; the file is opened per line so every line is on
// disk at once and two instances (one closing, one starting) can share it.
void LogLine(const std::string& text) {
  const HANDLE file = CreateFileA(kLogFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string line = text + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

// A small text file from the current directory; empty when missing or too large.
std::string ReadTextFile(const char* name, DWORD maxBytes) {
  std::string text;
  const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size <= maxBytes) {
    text.resize(size);
    DWORD read = 0;
    if (!ReadFile(file, text.data(), size, &read, nullptr)) read = 0;
    text.resize(read);
  }
  CloseHandle(file);
  return text;
}

standin::Options ReadOptions() {
  return standin::ParseOptions(ReadTextFile(standin::kOptionsFile, kMaxOptionsBytes));
}

// The arguments after the program name, without surrounding blanks.
std::string Arguments(const char* commandLine) {
  std::string line = commandLine ? commandLine : "";
  std::size_t pos = 0;
  if (!line.empty() && line[0] == '"') {
    pos = line.find('"', 1);
    pos = pos == std::string::npos ? line.size() : pos + 1;
  } else {
    pos = line.find_first_of(" \t");
    if (pos == std::string::npos) pos = line.size();
  }
  line.erase(0, pos);
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

bool HasOption(const std::string& arguments, const std::string& option) {
  std::size_t start = 0;
  while (start < arguments.size()) {
    const std::size_t end = arguments.find_first_of(" \t", start);
    const std::size_t stop = end == std::string::npos ? arguments.size() : end;
    if (arguments.compare(start, stop - start, option) == 0) return true;
    start = stop + 1;
  }
  return false;
}

class EngineStandIn {
 public:
  bool Create(HINSTANCE instance, const std::string& arguments);
  void Announce() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnEngineMessage(WPARAM code, LPARAM value);
  void OnTimer();
  void OnClose();
  void Hang(DWORD ms) const;
  void CloseNow();
  void StartScript();
  void ArmTimer();

  HWND m_window = nullptr;
  UINT m_engineMessage = 0;
  HWND m_terminal = nullptr;
  bool m_scriptStarted = false;
  bool m_closePending = false;
  standin::Script m_script;
  std::size_t m_nextStep = 0;
};

bool EngineStandIn::Create(HINSTANCE instance, const std::string& arguments) {
  m_engineMessage = RegisterWindowMessageA(kEngineMessageName);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return false;

  const bool display = HasOption(arguments, "-t");
  const bool docked = HasOption(arguments, "-d");
  std::string caption = display ? "MMTTY stand-in - display" : "MMTTY stand-in - full panel";
  if (docked) caption += " (docked)";
  const int height = display ? kDisplayHeight : kFullPanelHeight;
  if (!CreateWindowExA(0, kWindowClass, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                       kPanelWidth, height, nullptr, nullptr, instance, this)) {
    return false;
  }
  // Never take the activation from the terminal that started it.
  ShowWindow(m_window, HasOption(arguments, "-m") ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
  return true;
}

void EngineStandIn::Announce() const {
  PostMessageA(HWND_BROADCAST, m_engineMessage, kCodeAnnounce, reinterpret_cast<LPARAM>(m_window));
}

LRESULT CALLBACK EngineStandIn::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<EngineStandIn*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->m_window = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<EngineStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT EngineStandIn::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == m_engineMessage) {
    OnEngineMessage(wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      if (wParam == kCloseTimer) {
        CloseNow();
      } else {
        OnTimer();
      }
      return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(m_window, message, wParam, lParam);
  }
}

void EngineStandIn::OnEngineMessage(WPARAM code, LPARAM value) {
  if (code == kCodeAnnounce && reinterpret_cast<HWND>(value) == m_window) return;  // our own broadcast
  const auto value32 = static_cast<std::int32_t>(value);
  LogLine("code " + std::to_string(static_cast<std::int32_t>(code)) + " value " + std::to_string(value32));
  switch (code) {
    case kCodeHello:
      m_terminal = reinterpret_cast<HWND>(value);
      StartScript();
      break;
    case kCodeMove:
      SetWindowPos(m_window, nullptr, static_cast<int>(value & kHalfWordMask),
                   static_cast<int>((value >> kHalfWordShift) & kHalfWordMask), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kCodeSize:
      SetWindowPos(m_window, nullptr, 0, 0, static_cast<int>(value & kHalfWordMask),
                   static_cast<int>((value >> kHalfWordShift) & kHalfWordMask),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default: break;
  }
}

void EngineStandIn::StartScript() {
  if (m_scriptStarted) return;
  m_scriptStarted = true;
  m_script = standin::ParseScript(ReadTextFile(kScriptFile, kMaxScriptBytes));
  for (int line : m_script.ignoredLines) LogLine("script line " + std::to_string(line) + " ignored");
  ArmTimer();
}

// Waits (never blocking the window) for the next step's delay.
void EngineStandIn::ArmTimer() {
  if (m_nextStep < m_script.steps.size()) SetTimer(m_window, kScriptTimer, m_script.steps[m_nextStep].delayMs, nullptr);
}

// Posts the step that is due and every step right behind it without delay.
void EngineStandIn::OnTimer() {
  KillTimer(m_window, kScriptTimer);
  if (m_nextStep >= m_script.steps.size()) return;
  do {
    const standin::ScriptStep& step = m_script.steps[m_nextStep++];
    PostMessageA(m_terminal, m_engineMessage, step.code, static_cast<LPARAM>(step.value));
  } while (m_nextStep < m_script.steps.size() && m_script.steps[m_nextStep].delayMs == 0);
  ArmTimer();
}

void EngineStandIn::OnClose() {
  if (m_closePending) return;
  const standin::Options options = ReadOptions();
  if (options.ignoreClose) {
    LogLine("close ignored");
    return;
  }
  if (options.hangOnCloseMs > 0) {
    LogLine("close hang " + std::to_string(options.hangOnCloseMs));
    Hang(options.hangOnCloseMs);
  }
  if (options.closeDelayMs > 0) {
    LogLine("close delayed " + std::to_string(options.closeDelayMs));
    m_closePending = true;
    SetTimer(m_window, kCloseTimer, options.closeDelayMs, nullptr);
    return;
  }
  CloseNow();
}

// Stops handling messages for a while, as a hung engine does; lifting the
// option ends it early.
void EngineStandIn::Hang(DWORD ms) const {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end && ReadOptions().hangOnCloseMs > 0) Sleep(kHangStepMs);
}

void EngineStandIn::CloseNow() {
  LogLine("close");
  KillTimer(m_window, kScriptTimer);
  KillTimer(m_window, kCloseTimer);
  DestroyWindow(m_window);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string arguments = Arguments(GetCommandLineA());
  LogLine(arguments.empty() ? "cmdline" : "cmdline " + arguments);
  EngineStandIn standIn;
  if (!standIn.Create(instance, arguments)) return 1;
  // Announced before the message loop runs, so a launcher that waits for the
  // new process to go idle finds the window already there.
  standIn.Announce();
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
