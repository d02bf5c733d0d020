// A stand-in for the MMTTY engine, for tests and the demo (copied next to the
// terminal as MMTTY.EXE). By default it plays what MMTTY does when a terminal
// starts it for remote control; options turn each part off (see options.h).
//
// - A top-level window of class "TMmttyWd"; "-m" shows it minimised, "-t" as the
//   small display, "-r" as the full panel, "-d" marks it docked (caption only).
//   Codes 5 and 6 move and size it.
// - At start it posts the engine message "MMTTY" to all top-level windows: its
//   thread id (0x800F), its window (0x8000) and 0x8002 with 0. Until a code 0
//   answers, it posts 0x800F and 0x8000 again every half second, and after the
//   remote time-out it closes itself.
// - Code 0 gives it the terminal's window: it brings that window to the
//   foreground and posts its state there (0x8005 ... 0x800E, then 0x8004 with its
//   transmit state). The first code 0 starts the squelch and level reports
//   (0x800B, ten a second) and the script "mmtty-script.txt" from the current
//   directory (see script.h), whose reports are posted to that window.
// - Code 3 and code 4 drive its transmitter (see transmitter.h): 0x8004 reports
//   each real change of state, and every character sent comes back as 0x8003 at
//   the speed it goes out, as MMTTY's loop-back decoder gives it.
// - It appends to "mmtty-standin.log" in the current directory, one line each,
//   written at once:
//     "cmdline <arguments>"        at start ("cmdline" alone without arguments)
//     "code <code> value <value>"  each engine message received, both in signed decimal
//                                  (its own broadcasts coming back are left out)
//     "fault lone %"               a code 4 with "%", which MMTTY's converter reads past
//     "transmit" / "receive"       each change of its transmit state
//     "script line <n> ignored"    a script line that could not be read
//     "close unanswered"           closing itself after the remote time-out ("close" follows)
//     "close"                      on WM_CLOSE, after which it ends
//     "close ignored"              on WM_CLOSE with the option ignore-close
//     "close delayed <ms>"         on WM_CLOSE with close-delay ("close" follows when it ends)
//     "close hang <ms>"            on WM_CLOSE with hang-on-close, before it stops pumping
#include <windows.h>

#include <cstdint>
#include <string>

#include "options.h"
#include "script.h"
#include "transmitter.h"

namespace {

constexpr char kWindowClass[] = "TMmttyWd";
constexpr char kEngineMessageName[] = "MMTTY";
constexpr char kLogFile[] = "mmtty-standin.log";
constexpr char kScriptFile[] = "mmtty-script.txt";
constexpr DWORD kMaxScriptBytes = 1 << 20;

constexpr WPARAM kCodeHello = 0;
constexpr WPARAM kCodeTransmitControl = 3;
constexpr WPARAM kCodeSendCharacter = 4;
constexpr WPARAM kCodeMove = 5;
constexpr WPARAM kCodeSize = 6;
constexpr WPARAM kCodeAnnounce = 0x8000;
constexpr WPARAM kCodeFrequencyAtStart = 0x8002;
constexpr WPARAM kCodeLevels = 0x800B;
constexpr WPARAM kCodeThreadId = 0x800F;

// The state posted in answer to code 0, one value each, then the transmit state:
// mark and space frequencies, shift, baud rate (in 1/100), AFC, net and the
// squelch settings, as a freshly started MMTTY holds them.
struct StatePost {
  WPARAM code;
  LPARAM value;
};
constexpr StatePost kStatePosts[] = {
    {0x8005, 2125}, {0x8006, 170}, {0x8007, 4545}, {0x8008, 1},  {0x8011, 0},
    {0x8012, 0},    {0x8009, 1},   {0x800A, 1},    {0x800D, 32}, {0x800E, 0},
};
constexpr LPARAM kSquelchLevel = 32;  // the squelch setting in the low half, the signal level above

constexpr UINT_PTR kScriptTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT_PTR kAnnounceTimer = 3;
constexpr UINT_PTR kRemoteTimeoutTimer = 4;
constexpr UINT_PTR kLevelTimer = 5;
constexpr UINT_PTR kCharacterTimer = 6;
constexpr UINT kAnnounceMs = 500;
constexpr UINT kLevelMs = 100;
constexpr int kLevelSteps = 8;  // the level report walks through a few values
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
  // The first announcement, with the repetitions armed as the options ask.
  void Start();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnEngineMessage(WPARAM code, LPARAM value);
  void OnTimer(UINT_PTR timer);
  void OnHello(HWND terminal);
  void OnTransmitControl(int command);
  void OnSendCharacter(char character);
  void OnCharacterTime();
  void OnRemoteTimeout();
  void Announce() const;
  void PostToTerminal(WPARAM code, LPARAM value) const;
  void ReportState(int state);
  void PostLevels();
  void OnClose();
  void Hang(DWORD ms) const;
  void CloseNow();
  void StartScript();
  void ArmTimer();
  void OnScriptTimer();

  HWND m_window = nullptr;
  UINT m_engineMessage = 0;
  HWND m_terminal = nullptr;
  standin::Options m_options;
  bool m_answered = false;
  bool m_scriptStarted = false;
  bool m_closePending = false;
  standin::Script m_script;
  std::size_t m_nextStep = 0;
  standin::Transmitter m_transmitter;
  int m_levelStep = 0;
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

void EngineStandIn::Start() {
  m_options = ReadOptions();
  Announce();
  PostMessageA(HWND_BROADCAST, m_engineMessage, kCodeFrequencyAtStart, 0);
  if (!m_options.repeatAnnouncement) return;
  SetTimer(m_window, kAnnounceTimer, kAnnounceMs, nullptr);
  SetTimer(m_window, kRemoteTimeoutTimer, m_options.remoteTimeoutMs, nullptr);
}

void EngineStandIn::Announce() const {
  PostMessageA(HWND_BROADCAST, m_engineMessage, kCodeThreadId, static_cast<LPARAM>(GetCurrentThreadId()));
  PostMessageA(HWND_BROADCAST, m_engineMessage, kCodeAnnounce, reinterpret_cast<LPARAM>(m_window));
}

void EngineStandIn::PostToTerminal(WPARAM code, LPARAM value) const {
  PostMessageA(m_terminal, m_engineMessage, code, value);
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
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(m_window, message, wParam, lParam);
  }
}

void EngineStandIn::OnTimer(UINT_PTR timer) {
  switch (timer) {
    case kCloseTimer: CloseNow(); break;
    case kScriptTimer: OnScriptTimer(); break;
    case kAnnounceTimer: Announce(); break;
    case kRemoteTimeoutTimer: OnRemoteTimeout(); break;
    case kLevelTimer: PostLevels(); break;
    case kCharacterTimer: OnCharacterTime(); break;
    default: break;
  }
}

void EngineStandIn::OnEngineMessage(WPARAM code, LPARAM value) {
  // Our own broadcasts come back to us; thread ids and the start report are
  // only ever an engine's own.
  if (code == kCodeAnnounce && reinterpret_cast<HWND>(value) == m_window) return;
  if (code == kCodeThreadId || code == kCodeFrequencyAtStart) return;
  const auto value32 = static_cast<std::int32_t>(value);
  LogLine("code " + std::to_string(static_cast<std::int32_t>(code)) + " value " + std::to_string(value32));
  switch (code) {
    case kCodeHello: OnHello(reinterpret_cast<HWND>(value)); break;
    case kCodeTransmitControl: OnTransmitControl(value32); break;
    case kCodeSendCharacter: OnSendCharacter(static_cast<char>(value32)); break;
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

void EngineStandIn::OnHello(HWND terminal) {
  m_terminal = terminal;
  if (!m_answered) {
    m_answered = true;
    KillTimer(m_window, kAnnounceTimer);
    KillTimer(m_window, kRemoteTimeoutTimer);
    if (m_options.levelReports) SetTimer(m_window, kLevelTimer, kLevelMs, nullptr);
    SetTimer(m_window, kCharacterTimer, m_options.characterMs, nullptr);
  }
  if (m_options.statePosts) {
    SetForegroundWindow(m_terminal);
    for (const StatePost& post : kStatePosts) PostToTerminal(post.code, post.value);
    PostToTerminal(standin::kCodeTransmitState, m_transmitter.Transmitting() ? 1 : 0);
  }
  StartScript();
}

void EngineStandIn::OnTransmitControl(int command) {
  if (const auto state = m_transmitter.OnControl(command)) ReportState(*state);
}

void EngineStandIn::OnSendCharacter(char character) {
  if (m_transmitter.OnCharacter(character) == standin::Converted::kFault) LogLine("fault lone %");
}

// One character's time on the air: the character that went out comes back
// through the loop-back decoder.
void EngineStandIn::OnCharacterTime() {
  const standin::Transmitter::Step step = m_transmitter.OnCharacterTime();
  if (step.sent && m_options.echo) {
    PostToTerminal(standin::kCodeReceivedChar, static_cast<unsigned char>(standin::EchoOf(*step.sent)));
  }
  if (step.state) ReportState(*step.state);
}

void EngineStandIn::ReportState(int state) {
  LogLine(state == 1 ? "transmit" : "receive");
  if (m_options.transmitReports) PostToTerminal(standin::kCodeTransmitState, state);
}

void EngineStandIn::PostLevels() {
  m_levelStep = (m_levelStep + 1) % kLevelSteps;
  PostToTerminal(kCodeLevels, (static_cast<LPARAM>(m_levelStep) << kHalfWordShift) | kSquelchLevel);
}

void EngineStandIn::OnRemoteTimeout() {
  if (m_answered) return;
  LogLine("close unanswered");
  CloseNow();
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
void EngineStandIn::OnScriptTimer() {
  KillTimer(m_window, kScriptTimer);
  if (m_nextStep >= m_script.steps.size()) return;
  do {
    const standin::ScriptStep& step = m_script.steps[m_nextStep++];
    PostToTerminal(step.code, static_cast<LPARAM>(step.value));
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
  for (UINT_PTR timer : {kScriptTimer, kCloseTimer, kAnnounceTimer, kRemoteTimeoutTimer, kLevelTimer, kCharacterTimer}) {
    KillTimer(m_window, timer);
  }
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
  standIn.Start();
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
