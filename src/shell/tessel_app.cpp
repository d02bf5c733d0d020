#include "shell/tessel_app.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <clocale>

#include "document/tessel_doc.h"
#include "engine/engine_codes.h"
#include "engine/engine_link.h"
#include "framework/doc_template.h"
#include "framework/resource_strings.h"
#include "resource.h"
#include "shell/about_dlg.h"
#include "shell/instance_marker.h"
#include "shell/main_frame.h"

CTesselApp::CTesselApp() {
  m_commands.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
  m_commands.On(ID_MMTTY_HELP, [this] { OnMmttyHelp(); });
  m_commands.On(ID_HOTKEYS, [this] { OnHotKeys(); });
}

bool CTesselApp::IsIdleMessage(const MSG& msg) const {
  if (msg.message == EngineLink::Message() && !engine::IsHandledReport(static_cast<std::uint32_t>(msg.wParam))) {
    return false;
  }
  return CWinApp::IsIdleMessage(msg);
}

bool CTesselApp::InitInstance() {
  if (!instance_marker::ClaimFirstInstance(m_exeName)) {
    instance_marker::RaiseRunningInstance(m_exeName);
    return false;
  }
  std::setlocale(LC_ALL, "");

  if (FAILED(OleInitialize(nullptr))) {
    MessageBoxA(nullptr, LoadResString(IDP_OLE_INIT_FAILED).c_str(), AppTitle().c_str(), MB_OK | MB_ICONSTOP);
    return false;
  }
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  LoadLibraryA("RICHED32.DLL");

  SetRegistryKey(kCompanyKey);

  RegisterDocTemplate();
  if (!OnFileNew() || !m_pMainWnd) return false;

  ShowWindow(m_pMainWnd->m_hWnd, m_nCmdShow);
  UpdateWindow(m_pMainWnd->m_hWnd);
  instance_marker::MarkMainWindow(m_pMainWnd->m_hWnd, m_exeName);
  return true;
}

void CTesselApp::RegisterDocTemplate() {
  // The main window makes its three views itself and hands them what they ask of it.
  AddDocTemplate(std::make_unique<CSingleDocTemplate>(
      IDR_MAINFRAME, [] { return new CTesselDoc; }, [] { return new CMainFrame; }, nullptr));
}

void CTesselApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
}

void CTesselApp::OnMmttyHelp() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "\\" + kHelpFileName;
  ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CTesselApp::OnHotKeys() {
  CHotKeysDlg hotKeys;
  hotKeys.DoModal(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
}
