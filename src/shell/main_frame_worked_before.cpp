// The worked-before log: the File menu's "Worked-Before Log..." and "Worked-Before
// Log: None", the path kept in the registry beside the window placement, the
// console's flag loading at start-up, and its notice in the first status pane.
#include <windows.h>
#include <commdlg.h>

#include "console/received_call_marks.h"
#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "framework/app.h"
#include "resource.h"
#include "shell/main_frame.h"

namespace {
constexpr char kLogFilter[] = "ADIF Files (*.adi;*.adif)\0*.adi;*.adif\0All Files (*.*)\0*.*\0";
constexpr char kLogDialogTitle[] = "Worked-Before Log";
}  // namespace

void CMainFrame::RegisterWorkedBeforeCommands() {
  m_commands.On(ID_WORKED_BEFORE_LOG, [this] { OnChooseWorkedBeforeLog(); });
  m_commands.On(ID_CALL_COLOURS, [this] { OnCallColours(); });
  m_commands.On(
      ID_WORKED_BEFORE_NONE, [this] { SetWorkedBeforeLog(std::string()); },
      [this](CCmdUI& ui) { ui.Enable(!WorkedBeforeLog().empty()); });
}

std::string CMainFrame::WorkedBeforeLog() const {
  return AfxGetApp()->GetProfileString(kSettingsSection, kWorkedBeforeLogEntry);
}

void CMainFrame::SetWorkedBeforeLog(const std::string& path) {
  AfxGetApp()->WriteProfileString(kSettingsSection, kWorkedBeforeLogEntry, path);
  StartWorkedBefore();
}

void CMainFrame::OnChooseWorkedBeforeLog() {
  std::string file = WorkedBeforeLog();
  file.resize(MAX_PATH, '\0');
  file.back() = '\0';
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = m_hWnd;
  dialog.lpstrFilter = kLogFilter;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = kLogDialogTitle;
  // The program's files live in the current folder: the dialog must not move it.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) return;
  SetWorkedBeforeLog(file.c_str());
}

void CMainFrame::StartWorkedBefore() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pConsole) return;
  CWorkedBeforeFlag& flag = document->m_pConsole->WorkedBefore();
  flag.SetNotice([this](const std::string& text) { ShowNotice(text); });
  flag.Load(WorkedBeforeLog());
  ConnectCallMarks(*document);
  ApplyCallColours();
}

void CMainFrame::ShowNotice(const std::string& text) {
  m_notice = " " + text + " ";
  m_noticeSince = GetTickCount64();
  const CTesselDoc* document = Document();
  m_noticeTransmitState = document ? document->m_transmitState.load() : 0;
}

std::string CMainFrame::FirstPaneText(const std::string& state, int transmitState) {
  if (m_notice.empty()) return state;
  if (transmitState != m_noticeTransmitState || GetTickCount64() - m_noticeSince > kNoticeMs) {
    m_notice.clear();
    return state;
  }
  return m_notice;
}
