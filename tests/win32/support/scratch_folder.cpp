#include "support/scratch_folder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  static unsigned counter = 0;
  std::ostringstream name;
  name << temp << "korven-test-" << GetCurrentProcessId() << "-" << GetTickCount64() << "-" << ++counter;
  m_path = name.str();
  std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
  if (!m_previousCurrent.empty()) SetCurrentDirectoryA(m_previousCurrent.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

void ScratchFolder::MakeCurrent() {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  if (m_previousCurrent.empty()) m_previousCurrent = current;
  SetCurrentDirectoryA(m_path.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramFolder() {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string path = module;
  return path.substr(0, path.find_last_of("\\/"));
}

}  // namespace testsupport
