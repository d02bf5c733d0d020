#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// A program started by a test; ended (if still running) when the object goes away.
class ChildProcess {
 public:
  ChildProcess(const std::string& commandLine, const std::string& folder);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return m_info.hProcess != nullptr; }
  // Waits for the program to end; returns its exit code, or -1 on time-out.
  long WaitForExit(DWORD timeoutMs);
  bool Running() const;
  HANDLE Handle() const { return m_info.hProcess; }

 private:
  PROCESS_INFORMATION m_info{};
};

// Copies a program built beside the tests into `folder` under `asName`.
bool CopyProgram(const std::string& builtName, const std::string& folder, const std::string& asName);

}  // namespace testsupport
