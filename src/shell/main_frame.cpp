#include "shell/main_frame.h"

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "engine/engine_codes.h"
#include "engine/view_modes.h"
#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/resource_strings.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "resource.h"

namespace {
constexpr int kMinRowHeight = 10;
}  // namespace

CMainFrame::CMainFrame() {
  m_commands.On(ID_MMTTY_SETUP, [this] { PostToEngine(engine::kOpenSetup, 1); });
  m_commands.On(ID_MMTTY_FULL_PANEL, [this] { ShowEngine(engine::kFullPanel); });
  m_commands.On(ID_MMTTY_DISPLAY_ONLY, [this] { ShowEngine(engine::kDisplayOnly); });
}

CTesselDoc* CMainFrame::Document() const {
  return static_cast<CTesselDoc*>(m_document);
}

bool CMainFrame::OnCreateClient(CCreateContext* context) {
  if (!m_splitter.CreateStatic(m_hWnd, kRowCount, ID_PANE_FIRST)) return false;
  if (!m_splitter.CreateView(kReceiveRow, new CRcvView, context->m_pCurrentDoc)) return false;
  if (!m_splitter.CreateView(kTransmitRow, new CXmitView, context->m_pCurrentDoc)) return false;
  if (!m_splitter.CreateView(kConsoleRow, context->m_newView(), context->m_pCurrentDoc)) return false;
  return true;
}

bool CMainFrame::OnCreate() {
  m_engine.SetMainWindow(m_hWnd);
  auto* console = static_cast<CFormView*>(m_splitter.GetPane(kConsoleRow));
  const SIZE form = console->TotalSize();
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const int spare = client.bottom - form.cy;
  m_splitter.SetRowInfo(kConsoleRow, form.cy, kMinRowHeight);
  m_splitter.SetRowInfo(kReceiveRow, spare / 2, kMinRowHeight);
  m_splitter.SetRowInfo(kTransmitRow, spare / 3, kMinRowHeight);
  SetActiveView(console);
  return true;
}

void CMainFrame::RecalcLayout() {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!m_splitter.m_hWnd) return;
  MoveWindow(m_splitter.m_hWnd, 0, 0, client.right, client.bottom, TRUE);
  m_splitter.RecalcLayout();  // the rows may have changed without the size changing
}

void CMainFrame::ForEachView(void (*action)(CView*)) {
  for (int row = 0; row < m_splitter.RowCount(); ++row) {
    if (CView* view = m_splitter.GetPane(row)) action(view);
  }
}

void CMainFrame::ActivateFrame(int showCommand) {
  CFrameWnd::ActivateFrame(showCommand);
  if (m_activated) return;
  m_activated = true;
  if (CTesselDoc* document = Document(); document && document->m_pSettings) {
    m_engineProcess.StartForViewMode(document->m_pSettings->engineViewMode);
  }
}

void CMainFrame::OnClose() {
  m_engineProcess.Close(false);
  CFrameWnd::OnClose();
}

void CMainFrame::ShowEngine(const char* commandLine) {
  m_engineProcess.Close(true);
  m_engineProcess.Launch(commandLine);
  if (CTesselDoc* document = Document(); document && document->m_pSettings) {
    document->m_pSettings->engineViewMode = commandLine;
  }
}

void CMainFrame::UpdateTitle() {
  const CTesselDoc* document = Document();
  const std::string call = document && document->m_pSettings ? document->m_pSettings->callSign : std::string();
  SetText(AppTitle() + kTitleVersion + call);
}

void CMainFrame::OnEngineCharacter(unsigned char character) {
  if (CTesselDoc* document = Document(); document && document->m_pRcvEdit) document->m_pRcvEdit->Append(character);
}

void CMainFrame::OnEngineTransmitState(int state) {
  CTesselDoc* document = Document();
  if (!document || !document->m_pConsole) return;
  if (state == 1) {
    document->m_pConsole->Xmit();
  } else {
    document->m_pConsole->Rcve();
  }
}

void CMainFrame::OnEngineFrequency(const std::string& text) {
  if (CTesselDoc* document = Document(); document && document->m_pConsole) document->m_pConsole->ShowFrequency(text);
}

bool CMainFrame::UseSlashZero() const {
  const CTesselDoc* document = Document();
  return document && document->m_pSettings && document->m_pSettings->slashZero == 1;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == EngineLink::Message()) return m_engine.OnEngineMessage(wParam, lParam, *this);
  if (msg == WM_USER) m_engine.OnUserMessage(lParam);
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}
