// The worked-before log and the journal: the File menu's "Journal Folder...",
// "Worked-Before Log..." and "Worked-Before Log: None", the choices kept in
// the registry beside the window placement, the console's flag loading at
// start-up, and its notice in the first status pane.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include "console/received_call_marks.h"
#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "framework/app.h"
#include "logbook/adif_journal.h"
#include "resource.h"
#include "shell/main_frame.h"

namespace {
constexpr char kLogFilter[] = "ADIF Files (*.adi;*.adif)\0*.adi;*.adif\0All Files (*.*)\0*.*\0";
constexpr char kLogDialogTitle[] = "Worked-Before Log";
constexpr char kFolderDialogTitle[] = "Journal Folder: where KORVEN.adi is kept";

// The journal's path in `folder` ("" is the current folder).
std::string JournalIn(const std::string& folder) {
  if (folder.empty()) return logbook::kJournalFileName;
  const bool separated = folder.back() == '\\' || folder.back() == '/';
  return folder + (separated ? "" : "\\") + logbook::kJournalFileName;
}

// Starts the folder dialog in the folder chosen before.
int CALLBACK SelectStartFolder(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED && data) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}
}  // namespace

void CMainFrame::RegisterWorkedBeforeCommands() {
  m_commands.On(ID_WORKED_BEFORE_LOG, [this] { OnChooseWorkedBeforeLog(); });
  m_commands.On(ID_JOURNAL_FOLDER, [this] { OnChooseJournalFolder(); });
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

std::string CMainFrame::JournalFolder() const {
  return AfxGetApp()->GetProfileString(kSettingsSection, kJournalFolderEntry);
}

void CMainFrame::SetJournalFolder(const std::string& folder) {
  AfxGetApp()->WriteProfileString(kSettingsSection, kJournalFolderEntry, folder);
  StartWorkedBefore();
}

void CMainFrame::OnChooseJournalFolder() {
  const std::string current = JournalFolder();
  char chosen[MAX_PATH] = {};
  BROWSEINFOA dialog{};
  dialog.hwndOwner = m_hWnd;
  dialog.pszDisplayName = chosen;
  dialog.lpszTitle = kFolderDialogTitle;
  dialog.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  dialog.lpfn = SelectStartFolder;
  dialog.lParam = current.empty() ? 0 : reinterpret_cast<LPARAM>(current.c_str());
  PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&dialog);
  if (!item) return;
  const bool found = SHGetPathFromIDListA(item, chosen) != FALSE;
  CoTaskMemFree(item);
  if (found) SetJournalFolder(chosen);
}

void CMainFrame::StartWorkedBefore() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pConsole) return;
  const std::string journal = JournalIn(JournalFolder());
  document->m_pConsole->SetJournalPath(journal);
  CWorkedBeforeFlag& flag = document->m_pConsole->WorkedBefore();
  flag.SetNotice([this](const std::string& text) { ShowNotice(text, kNoticeMs); });
  flag.Load(journal, WorkedBeforeLog());
  // The contest's numbering goes on from the journal in use.
  ApplyContest();
  ConnectCallMarks(*document);
  ApplyCallColours();
}

void CMainFrame::ShowNotice(const std::string& text, unsigned durationMs) {
  m_notice = " " + text + " ";
  m_noticeSince = GetTickCount64();
  m_noticeMs = durationMs;
  const CTesselDoc* document = Document();
  m_noticeTransmitState = document ? document->m_transmitState.load() : 0;
}

std::string CMainFrame::FirstPaneText(const std::string& state, int transmitState) {
  if (m_notice.empty()) return state;
  if (transmitState != m_noticeTransmitState || GetTickCount64() - m_noticeSince > m_noticeMs) {
    m_notice.clear();
    return state;
  }
  return m_notice;
}
