#include "framework/document.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <vector>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/resource_strings.h"
#include "framework/window.h"

void CArchive::Write(const void* bytes, size_t count) {
  if (count != 0 && std::fwrite(bytes, 1, count, m_file) != count) m_failed = true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
  // Windows refuses to replace a read-only file, Wine does not: refuse on both.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  // Written beside the target first, so a failed save never destroys the old file.
  const std::string temporary = path + ".saving";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  CArchive archive(file);
  Serialize(archive);
  const bool written = !archive.Failed() && std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed ||
      !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary.c_str());
    return false;
  }
  return true;
}

bool CDocument::DoFileSave() {
  return DoSave(m_pathName.empty());
}

bool CDocument::DoSave(bool askForName) {
  std::string path = m_pathName;
  if (askForName) {
    const std::string filterName = m_pTemplate ? m_pTemplate->GetDocString(CSingleDocTemplate::kFilterName) : "";
    std::string extension = m_pTemplate ? m_pTemplate->GetDocString(CSingleDocTemplate::kFilterExtension) : "";
    // Filter: "<name>\0*<ext>\0\0"
    std::string filter = filterName + '\0' + "*" + extension + '\0' + '\0';
    std::vector<char> name(MAX_PATH * 4, '\0');
    const std::string proposed = m_pathName.empty() ? m_title : m_pathName;
    proposed.copy(name.data(), name.size() - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    dialog.hwndOwner = main ? main->m_hWnd : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str() + (extension[0] == '.' ? 1 : 0);
    // The working folder holds the settings file, MMTTY and its files: the
    // dialog must not move it to the folder the operator picks.
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&dialog)) return false;
    path = name.data();
  }
  if (!OnSaveDocument(path)) {
    MessageBoxA(nullptr, ("Failed to save document " + path + ".").c_str(), AppTitle().c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_pathName = path;
  return true;
}
