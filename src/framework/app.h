#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/command_map.h"
#include "framework/registry_profile.h"

class CWnd;
class CSingleDocTemplate;

// The application object: instance start-up, the message loop with idle
// processing, the registry profile and the document template.
class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // The body of WinMain.
  int Main(HINSTANCE instance, const char* commandLine, int showCommand);

  virtual bool InitInstance() { return true; }
  virtual int ExitInstance() { return 0; }
  virtual int Run();
  // Called when the message queue runs empty; the main frame refreshes its bars.
  virtual void OnIdle();
  // Whether a message just handled earns an idle pass; painting and the caret
  // blink do not.
  virtual bool IsIdleMessage(const MSG& msg) const;
  // Keyboard translation (accelerators, dialog keys) before dispatching.
  virtual bool PreTranslateMessage(MSG& msg);
  bool OnCmdMsg(UINT id, CCmdUI* ui) override;

  void SetRegistryKey(const std::string& company);
  const RegistryProfile& Profile() const { return m_profile; }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue = std::string()) const;
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) const;

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
  CSingleDocTemplate* DocTemplate() const { return m_docTemplate.get(); }
  // Creates the document with its frame and views.
  bool OnFileNew();

  std::string m_exeName;  // the program file's base name, without folder and extension
  std::string m_commandLine;
  int m_nCmdShow = SW_SHOWNORMAL;
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;

 private:
  RegistryProfile m_profile;
  std::unique_ptr<CSingleDocTemplate> m_docTemplate;
};

CWinApp* AfxGetApp();
