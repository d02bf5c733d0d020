#include "support/main_window_fixture.h"

#include "framework/doc_template.h"
#include "support/message_pump.h"

namespace testsupport {

void MainWindowFixture::Open(const std::optional<std::string>& windowPos) {
  m_folder.MakeCurrent();
  m_company = "KORVEN Test " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
  m_app.m_exeName = "KorvenMainWindowTest";
  m_app.m_nCmdShow = SW_SHOWNORMAL;
  m_app.SetRegistryKey(m_company);
  if (windowPos) m_app.WriteProfileString("Settings", "WindowPos", *windowPos);
  m_app.RegisterDocTemplate();
  ASSERT_TRUE(m_app.OnFileNew());
  m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
  ASSERT_NE(m_frame, nullptr);
  m_doc = static_cast<CTesselDoc*>(m_app.DocTemplate()->GetDocument());
  ASSERT_NE(m_doc, nullptr);
  PumpFor(50);
}

void MainWindowFixture::TearDown() {
  if (m_app.m_pMainWnd) DestroyWindow(m_app.m_pMainWnd->m_hWnd);
  PumpFor(20);
  if (!m_company.empty()) RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + m_company).c_str());
}

std::string MainWindowFixture::CloseAndReadWindowPos() {
  SendMessageA(m_frame->m_hWnd, WM_CLOSE, 0, 0);
  PumpFor(20);
  return m_app.GetProfileString("Settings", "WindowPos");
}

}  // namespace testsupport
