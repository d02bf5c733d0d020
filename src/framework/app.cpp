#include "framework/app.h"

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/resource_strings.h"
#include "framework/window.h"

namespace {
CWinApp* g_app = nullptr;

std::string ExecutableBaseName() {
  char path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string name(path, length);
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

CWinApp* AfxGetApp() {
  return g_app;
}

CWinApp::CWinApp() {
  g_app = this;
}

CWinApp::~CWinApp() {
  m_docTemplate.reset();
  if (g_app == this) g_app = nullptr;
}

int CWinApp::Main(HINSTANCE instance, const char* commandLine, int showCommand) {
  m_hInstance = instance;
  m_commandLine = commandLine ? commandLine : "";
  m_nCmdShow = showCommand;
  m_exeName = ExecutableBaseName();
  if (!InitInstance()) {
    ExitInstance();
    return 0;
  }
  return Run();
}

int CWinApp::Run() {
  MSG msg{};
  bool idle = true;
  for (;;) {
    if (idle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      OnIdle();
      idle = false;
    }
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) break;
    if (!PreTranslateMessage(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (IsIdleMessage(msg)) idle = true;
  }
  const int exitCode = ExitInstance();
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : exitCode;
}

bool CWinApp::IsIdleMessage(const MSG& msg) const {
  constexpr UINT kSystemTimer = 0x0118;  // caret blink
  return msg.message != WM_PAINT && msg.message != kSystemTimer;
}

void CWinApp::OnIdle() {
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdate();
}

bool CWinApp::PreTranslateMessage(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  // From the window with the focus up through its parents.
  for (HWND hwnd = msg.hwnd; hwnd; hwnd = GetParent(hwnd)) {
    if (CWnd* wnd = CWnd::FromHandle(hwnd); wnd && wnd->PreTranslateMessage(msg)) return true;
  }
  return false;
}

bool CWinApp::OnCmdMsg(UINT id, CCmdUI* ui) {
  return CCmdTarget::OnCmdMsg(id, ui);
}

void CWinApp::SetRegistryKey(const std::string& company) {
  m_profile = RegistryProfile(company, AppTitle());
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
  return m_profile.GetString(section, entry, defaultValue);
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) const {
  return m_profile.WriteString(section, entry, value);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
  m_docTemplate = std::move(docTemplate);
}

bool CWinApp::OnFileNew() {
  return m_docTemplate && m_docTemplate->OpenNewDocument(m_nCmdShow) != nullptr;
}
