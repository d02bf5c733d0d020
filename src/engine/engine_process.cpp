#include "engine/engine_process.h"

#include "engine/engine_codes.h"
#include "engine/view_modes.h"
#include "framework/app.h"

namespace {
// How long a WM_CLOSE may take the engine before it counts as hung.
constexpr UINT kCloseTimeoutMs = 3000;
constexpr int kMaxWaitSteps = 500;
constexpr DWORD kWaitStepMs = 10;
constexpr UINT kExitCommand = 57665;
constexpr DWORD kIniValueSize = 512;
constexpr char kIniFile[] = "Mmtty.ini";

std::string CurrentFolderFile(const char* name) {
  const DWORD length = GetCurrentDirectoryA(0, nullptr);
  std::string folder(length, '\0');
  const DWORD copied = length ? GetCurrentDirectoryA(length, folder.data()) : 0;
  folder.resize(copied < length ? copied : 0);
  return folder + "\\" + name;
}

std::string IniValue(const std::string& path, const char* section, const char* key) {
  char value[kIniValueSize] = {};
  GetPrivateProfileStringA(section, key, "", value, kIniValueSize, path.c_str());
  return value;
}
}  // namespace

// Marks a routine as running; the outermost one carries out what was held
// during its waits once it returns.
class EngineProcess::Routine {
 public:
  explicit Routine(EngineProcess& process) : m_process(process), m_started(!process.m_busy) {
    if (m_started) m_process.m_busy = true;
  }
  ~Routine() {
    if (!m_started) return;
    m_process.m_busy = false;
    m_process.CarryOutHeldMessages();
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  bool Started() const { return m_started; }

 private:
  EngineProcess& m_process;
  bool m_started;
};

EngineProcess::IniValues EngineProcess::ReadEngineIni() {
  const std::string path = CurrentFolderFile(kIniFile);
  IniValues v;
  v.top = IniValue(path, "Window", "WindowTop");
  v.left = IniValue(path, "Window", "WindowLeft");
  v.width = IniValue(path, "Window", "WindowWidth");
  v.heightFull = IniValue(path, "Window", "WindowHeightRM");
  v.widthDisplay = IniValue(path, "Window", "WindowWidthS");
  v.heightDisplay = IniValue(path, "Window", "WindowHeightR");
  v.soundDevice = IniValue(path, "Define", "SoundDevice");
  v.soundOutDevice = IniValue(path, "Define", "SoundOutDevice");
  return v;
}

bool EngineProcess::Defer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_busy) return false;
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  if (!HoldUntilRoutineEnds(msg)) Hold(msg);
  return true;
}

bool EngineProcess::HoldUntilRoutineEnds(const MSG& msg) {
  const bool close = msg.message == WM_CLOSE && msg.hwnd == m_link.MainWindow();
  const bool exitCommand = msg.message == WM_COMMAND && LOWORD(msg.wParam) == kExitCommand;
  const bool cancel = msg.message == WM_COMMAND && LOWORD(msg.wParam) == IDCANCEL;
  if (!close && !exitCommand && !cancel) return false;
  m_stopWait = true;
  if (close || exitCommand) m_closing = true;
  Hold(msg);
  return true;
}

void EngineProcess::Hold(const MSG& msg) {
  // Of minimise, maximise and restore only the last one counts.
  if (msg.message == WM_SYSCOMMAND) {
    std::erase_if(m_held, [](const MSG& held) { return held.message == WM_SYSCOMMAND; });
  }
  for (const MSG& held : m_held) {
    const bool same = held.hwnd == msg.hwnd && held.message == msg.message && held.wParam == msg.wParam;
    if (same) return;  // carried out once is enough
  }
  m_held.push_back(msg);
}

void EngineProcess::CarryOutHeldMessages() {
  const std::vector<MSG> held = std::move(m_held);
  m_held.clear();
  for (const MSG& msg : held) PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  if (m_heldQuit) PostQuitMessage(*m_heldQuit);
  m_heldQuit.reset();
  std::string* undock = m_heldUndock;
  m_heldUndock = nullptr;
  const bool closing = m_closing;
  m_closing = false;
  if (undock && !closing) Undock(*undock);
}

bool EngineProcess::PumpDuringWait() {
  MSG msg{};
  bool dispatched = false;
  while (!m_stopWait && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    dispatched = true;
    if (msg.message == WM_QUIT) {
      m_heldQuit = static_cast<int>(msg.wParam);
      m_closing = m_stopWait = true;
      break;
    }
    if (HoldUntilRoutineEnds(msg)) break;
    // Accelerators, hot keys and dialog keys, as in the main loop.
    if (CWinApp* app = AfxGetApp(); app && app->PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The queue ran empty: the status bar and the clock are refreshed as in the main loop.
  if (dispatched && !m_stopWait) {
    if (CWinApp* app = AfxGetApp()) app->OnIdle();
  }
  return !m_stopWait;
}

void EngineProcess::WaitUntilGone() {
  m_stopWait = m_closing;
  for (int step = 0; step < kMaxWaitSteps && !m_stopWait; ++step) {
    if (!FindWindowA(EngineLink::kWindowClass, nullptr)) break;
    Sleep(kWaitStepMs);
    if (!PumpDuringWait()) break;
  }
  m_stopWait = false;
}

bool EngineProcess::Close(bool wait) {
  HWND window = m_link.EngineWindow();
  // The announced engine may have gone (and another been started by hand):
  // a handle that is no engine window any more is never sent WM_CLOSE.
  if (!m_link.KnowsEngineWindow() || !EngineLink::IsEngineWindow(window)) {
    window = FindWindowA(EngineLink::kWindowClass, nullptr);
  }
  if (window) {
    // A hung engine must not freeze the program.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kCloseTimeoutMs, &result);
    if (wait) WaitUntilGone();
  }
  m_link.ForgetEngineWindow();
  m_sharedMemory.Release();
  return !m_closing;
}

void EngineProcess::CloseAtExit() {
  Close(false);
}

void EngineProcess::Launch(const char* commandLine) {
  // Under Wine a start is now and then refused while the machine is busy; a
  // later try brings the engine up. Without the engine the program still runs.
  constexpr int kTries = 3;
  constexpr DWORD kRetryMs = 200;
  constexpr UINT kLastFailureCode = 31;  // WinExec returns more than this on success
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (attempt > 0) Sleep(kRetryMs);
    if (WinExec(commandLine, SW_SHOW) > kLastFailureCode) return;
  }
}

void EngineProcess::StartForViewMode(std::string& viewMode) {
  Routine routine(*this);
  if (!routine.Started()) return;
  if (!Close(true)) return;
  if (!m_sharedMemory.Create()) return;
  LaunchByViewMode(viewMode);
}

void EngineProcess::LaunchByViewMode(std::string& viewMode) {
  switch (engine::LaunchActionFor(viewMode)) {
    case engine::LaunchAction::kLaunchFullPanel:
      Launch(engine::kFullPanel);
      break;
    case engine::LaunchAction::kLaunchDisplayOnly:
      Launch(engine::kDisplayOnly);
      break;
    case engine::LaunchAction::kDockDisplay:
      DockDisplay(viewMode);
      break;
    case engine::LaunchAction::kDockFullPanel:
      DockFullPanel(viewMode);
      break;
    case engine::LaunchAction::kNothing:
      break;
  }
}

void EngineProcess::Show(const char* commandLine, std::string& viewMode) {
  Routine routine(*this);
  if (!routine.Started() || !Close(true)) return;
  Launch(commandLine);
  viewMode = commandLine;
}

void EngineProcess::Hide() {
  Routine routine(*this);
  if (!routine.Started() || !Close(true)) return;
  Launch(engine::kMinimised);
}

void EngineProcess::QDock(std::string& viewMode) {
  Routine routine(*this);
  if (!routine.Started()) return;
  if (engine::QDockDocksDisplay(viewMode)) {
    DockDisplay(viewMode);
  } else {
    DockFullPanel(viewMode);
  }
}

void EngineProcess::MoveNearConsole(const RECT& console, std::string& viewMode) {
  Routine routine(*this);
  if (!routine.Started()) return;
  DockDisplay(viewMode, &console);
}

void EngineProcess::Restore(std::string& viewMode) {
  Routine routine(*this);
  if (!routine.Started() || !Close(true)) return;
  LaunchByViewMode(viewMode);
}

void EngineProcess::Undock(std::string& viewMode) {
  if (m_busy) {
    m_heldUndock = &viewMode;  // the routine may be docking right now
    return;
  }
  const char* look = engine::UndockedLookFor(viewMode);
  if (!look) return;
  Show(look, viewMode);
}

bool EngineProcess::Dock(const char* commandLine, const engine::DockPlacement& placement) {
  if (!Close(true)) return false;
  Launch(commandLine);
  // The engine has not announced its window yet: these go to every top-level window.
  m_link.Post(engine::kPrepareDocked, 1);
  if (placement.position) m_link.Post(engine::kMoveWindow, *placement.position);
  if (placement.size) m_link.Post(engine::kSizeWindow, *placement.size);
  return true;
}

void EngineProcess::DockDisplay(std::string& viewMode, const RECT* console) {
  if (!Close(true)) return;
  Launch(engine::kFullPanel);
  const IniValues v = ReadEngineIni();
  const auto placement =
      console ? engine::DockPlacementNearConsole(console->top, console->left, v.widthDisplay, v.heightDisplay)
              : engine::DockPlacementFromIni(v.top, v.left, v.widthDisplay, v.heightDisplay);
  if (Dock(engine::kDisplayDocked, placement)) viewMode = engine::kDisplayDocked;
}

void EngineProcess::DockFullPanel(std::string& viewMode) {
  if (!Close(true)) return;
  Launch(engine::kFullPanel);
  const IniValues v = ReadEngineIni();
  const auto placement = engine::DockPlacementFromIni(v.top, v.left, v.width, v.heightFull);
  if (Dock(engine::kFullPanelDocked, placement)) viewMode = engine::kFullPanelDocked;
}
