// The main window's engine commands and its reactions to being minimised,
// restored, maximised and moved.
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "engine/view_modes.h"
#include "resource.h"
#include "shell/main_frame.h"

namespace {
constexpr WPARAM kSystemCommandMask = 0xFFF0;
}  // namespace

void CMainFrame::RegisterEngineCommands() {
  // The menu items and the console's buttons run the same routines.
  for (UINT id : {UINT{ID_MMTTY_FULL_PANEL}, UINT{IDC_SHOW_FULL_PANEL}}) {
    m_commands.On(id, [this] { ShowEngineLook(engine::kFullPanel); });
  }
  for (UINT id : {UINT{ID_MMTTY_DISPLAY_ONLY}, UINT{IDC_SHOW_DISPLAY}}) {
    m_commands.On(id, [this] { ShowEngineLook(engine::kDisplayOnly); });
  }
  m_commands.On(IDC_HIDE_ENGINE, [this] { m_engineProcess.Hide(); });
  m_commands.On(IDC_QDOCK, [this] { WithViewMode([this](std::string& mode) { m_engineProcess.QDock(mode); }); });
  m_commands.On(IDC_MOVE_TTY, [this] { OnMoveTty(); });
}

void CMainFrame::WithViewMode(const std::function<void(std::string&)>& action) {
  CTesselDoc* document = Document();
  if (document && document->m_pSettings) action(document->m_pSettings->engineViewMode);
}

void CMainFrame::ShowEngineLook(const char* commandLine) {
  WithViewMode([this, commandLine](std::string& mode) { m_engineProcess.Show(commandLine, mode); });
}

void CMainFrame::OnMoveTty() {
  CView* console = m_splitter.m_hWnd ? m_splitter.GetPane(kConsoleRow) : nullptr;
  if (!console || !console->m_hWnd) return;
  RECT screen{};
  GetWindowRect(console->m_hWnd, &screen);
  WithViewMode([this, &screen](std::string& mode) { m_engineProcess.MoveNearConsole(screen, mode); });
}

bool CMainFrame::OnEngineSysCommand(WPARAM command, LPARAM lParam) {
  const WPARAM action = command & kSystemCommandMask;
  if (action != SC_MINIMIZE && action != SC_MAXIMIZE && action != SC_RESTORE) return false;
  // The window and the engine change together: not while a routine waits.
  if (m_engineProcess.Defer(m_hWnd, WM_SYSCOMMAND, command, lParam)) return true;
  if (action == SC_MINIMIZE) {
    m_engineProcess.Hide();
  } else {
    WithViewMode([this](std::string& mode) { m_engineProcess.Restore(mode); });
  }
  return false;
}

void CMainFrame::OnEngineMoving() {
  WithViewMode([this](std::string& mode) { m_engineProcess.Undock(mode); });
}
