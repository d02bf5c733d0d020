// The check-partial master list: the File menu's "Check Partial File..." and
// "Check Partial File: None", the path kept in the registry beside the
// worked-before log, and the console's list reading it at start-up.
#include <windows.h>
#include <commdlg.h>

#include "console/check_partial_box.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/app.h"
#include "resource.h"
#include "shell/main_frame.h"

namespace {
constexpr char kListFilter[] = "Check Partial Files (*.scp)\0*.scp\0Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
constexpr char kListDialogTitle[] = "Check Partial File";
}  // namespace

void CMainFrame::RegisterCheckPartialCommands() {
  m_commands.On(ID_CHECK_PARTIAL_FILE, [this] { OnChooseCheckPartialFile(); });
  m_commands.On(
      ID_CHECK_PARTIAL_NONE, [this] { SetCheckPartialFile(std::string()); },
      [this](CCmdUI& ui) { ui.Enable(!CheckPartialFile().empty()); });
}

std::string CMainFrame::CheckPartialFile() const {
  return AfxGetApp()->GetProfileString(kSettingsSection, kCheckPartialFileEntry);
}

void CMainFrame::SetCheckPartialFile(const std::string& path) {
  AfxGetApp()->WriteProfileString(kSettingsSection, kCheckPartialFileEntry, path);
  StartCheckPartial();
}

void CMainFrame::OnChooseCheckPartialFile() {
  std::string file = CheckPartialFile();
  file.resize(MAX_PATH, '\0');
  file.back() = '\0';
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = m_hWnd;
  dialog.lpstrFilter = kListFilter;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = kListDialogTitle;
  // The file is only read; the program's files live in the current folder,
  // which the dialog must not move.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) return;
  SetCheckPartialFile(file.c_str());
}

void CMainFrame::StartCheckPartial() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pConsole) return;
  CCheckPartialBox& list = document->m_pConsole->CheckPartial();
  list.SetNotice([this](const std::string& text) { ShowNotice(text, kNoticeMs); });
  list.Load(CheckPartialFile());
}
