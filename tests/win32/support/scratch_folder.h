#pragma once

#include <string>

namespace testsupport {

// A fresh, empty folder under the temporary folder, removed with its contents
// when the object goes away. Optionally the current directory while it lives.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "\\" + name; }
  void MakeCurrent();

 private:
  std::string m_path;
  std::string m_previousCurrent;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The folder holding the running test program (where the stand-ins are built).
std::string ProgramFolder();

}  // namespace testsupport
