#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/scratch_folder.h"

namespace e2e {

// A working folder holding KORVEN.EXE and the engine stand-in as MMTTY.EXE,
// with KORVEN started in it.
class KorvenSession {
 public:
  static constexpr char kEngineLog[] = "mmtty-standin.log";
  static constexpr char kEngineScript[] = "mmtty-script.txt";

  // Prepares the folder; `engineScript` becomes the stand-in's script.
  explicit KorvenSession(const std::string& engineScript = std::string());
  ~KorvenSession();

  // Writes the settings file KORVEN reads at its start: the defaults with the
  // operator's own call sign.
  bool WriteCallSign(const std::string& callSign) const;
  // Starts KORVEN.EXE in the folder and waits for the engine handshake.
  bool Start();
  std::unique_ptr<testsupport::ChildProcess> StartAnotherCopy() const;

  HWND MainWindow() const { return m_mainWindow; }
  testsupport::ChildProcess& Process() { return *m_process; }
  const testsupport::ScratchFolder& Folder() const { return m_folder; }

  std::vector<std::string> EngineLog() const;
  // Pumps until the engine log holds `line`.
  bool WaitForEngineLogLine(const std::string& line, DWORD timeoutMs = 15000) const;
  // The text of a control of KORVEN's main window, found by id.
  std::string ControlText(int controlId) const;
  bool WaitForControlText(int controlId, const std::string& text, DWORD timeoutMs = 15000) const;
  // Asks KORVEN to close and waits for it to end; its exit code, or -1.
  long Close();

 private:
  testsupport::ScratchFolder m_folder;
  std::unique_ptr<testsupport::ChildProcess> m_process;
  HWND m_mainWindow = nullptr;
};

HWND FindChildById(HWND parent, int controlId);
// The child with this id and window class; ids alone are not unique on the console.
HWND FindChildByIdAndClass(HWND parent, int controlId, const std::string& className);
// A control's text asked of the control itself (WM_GETTEXT). GetWindowText on
// another process's window returns only its stored caption, never an edit's text.
std::string WindowText(HWND control);

}  // namespace e2e
