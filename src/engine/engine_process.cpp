#include "engine/engine_process.h"

#include <cstdlib>

#include "engine/engine_codes.h"
#include "engine/view_modes.h"

namespace {
constexpr int kMaxWaitSteps = 500;
constexpr DWORD kWaitStepMs = 10;
constexpr UINT kExitCommand = 57665;
constexpr DWORD kIniValueSize = 512;


int Number(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
}  // namespace

bool EngineProcess::PumpDuringWait() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the main loop
      return false;
    }
    const bool stop = msg.message == WM_COMMAND && (LOWORD(msg.wParam) == IDCANCEL || LOWORD(msg.wParam) == kExitCommand);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (stop) return false;
  }
  return true;
}

void EngineProcess::Close(bool wait) {
  HWND window = m_link.KnowsEngineWindow() ? m_link.EngineWindow() : FindWindowA(kWindowClass, nullptr);
  if (window) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    for (int step = 0; wait && step < kMaxWaitSteps; ++step) {
      if (!FindWindowA(kWindowClass, nullptr)) break;
      Sleep(kWaitStepMs);
      if (!PumpDuringWait()) break;
    }
  }
  m_link.ForgetEngineWindow();
  m_sharedMemory.Release();
}

void EngineProcess::Launch(const char* commandLine) {
  WinExec(commandLine, SW_SHOW);
}

void EngineProcess::StartForViewMode(std::string& viewMode) {
  Close(true);
  if (!m_sharedMemory.Create()) return;
  switch (engine::StartupActionFor(viewMode)) {
    case engine::StartupAction::kLaunchFullPanel:
      Launch(engine::kFullPanel);
      break;
    case engine::StartupAction::kLaunchDisplayOnly:
      Launch(engine::kDisplayOnly);
      break;
    case engine::StartupAction::kDockDisplay:
      DockDisplay(viewMode);
      break;
    case engine::StartupAction::kDockFullPanel:
      DockFullPanel(viewMode);
      break;
    case engine::StartupAction::kNothing:
      break;
  }
}

std::string EngineProcess::EngineIniValue(const char* section, const char* key) {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "\\Mmtty.ini";
  char value[kIniValueSize] = {};
  GetPrivateProfileStringA(section, key, "", value, kIniValueSize, path.c_str());
  return value;
}

EngineProcess::WindowValues EngineProcess::ReadEngineIni() {
  WindowValues v;
  v.top = EngineIniValue("Window", "WindowTop");
  v.left = EngineIniValue("Window", "WindowLeft");
  v.width = EngineIniValue("Window", "WindowWidth");
  v.heightFull = EngineIniValue("Window", "WindowHeightRM");
  v.widthDisplay = EngineIniValue("Window", "WindowWidthS");
  v.heightDisplay = EngineIniValue("Window", "WindowHeightR");
  return v;
}

void EngineProcess::Dock(const char* commandLine, int top, int left, int width, int height) {
  Close(true);
  Launch(commandLine);
  m_link.Post(engine::kPrepareDocked, 1);
  m_link.Post(engine::kMoveWindow, engine::PackHighLow(top, left));
  m_link.Post(engine::kSizeWindow, engine::PackHighLow(height, width));
}

void EngineProcess::DockDisplay(std::string& viewMode) {
  Close(true);
  Launch(engine::kFullPanel);
  const WindowValues v = ReadEngineIni();
  Dock(engine::kDisplayDocked, Number(v.top), Number(v.left), Number(v.widthDisplay), Number(v.heightDisplay));
  viewMode = engine::kDisplayDocked;
}

void EngineProcess::DockFullPanel(std::string& viewMode) {
  Close(true);
  Launch(engine::kFullPanel);
  const WindowValues v = ReadEngineIni();
  Dock(engine::kFullPanelDocked, Number(v.top), Number(v.left), Number(v.width), Number(v.heightFull));
  viewMode = engine::kFullPanelDocked;
}
