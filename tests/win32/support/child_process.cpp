#include "support/child_process.h"

#include "support/scratch_folder.h"

#include <cstdio>
#include <vector>

namespace testsupport {

ChildProcess::ChildProcess(const std::string& commandLine, const std::string& folder) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Under Wine a start can fail now and then while the server is busy with a
  // prefix's other programs; a few tries tell that from a program that cannot
  // start, and the last error is printed beside the failing test.
  constexpr int kTries = 5;
  DWORD error = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (attempt > 0) Sleep(200);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                       &m_info))
      return;
    m_info = PROCESS_INFORMATION{};
    error = GetLastError();
  }
  std::fprintf(stderr, "CreateProcess failed (error %lu): %s\n", static_cast<unsigned long>(error),
               commandLine.c_str());
}

ChildProcess::~ChildProcess() {
  if (!m_info.hProcess) return;
  if (Running()) {
    TerminateProcess(m_info.hProcess, 1);
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
}

long ChildProcess::WaitForExit(DWORD timeoutMs) {
  if (!m_info.hProcess || WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(m_info.hProcess, &code);
  return static_cast<long>(code);
}

bool ChildProcess::Running() const {
  return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool CopyProgram(const std::string& builtName, const std::string& folder, const std::string& asName) {
  const std::string from = ProgramFolder() + "\\" + builtName;
  const std::string to = folder + "\\" + asName;
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

}  // namespace testsupport
