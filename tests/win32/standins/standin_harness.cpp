#include "standin_harness.h"

#include "support/scratch_folder.h"

#include <vector>

namespace standintest {
namespace {

constexpr DWORD kPathChars = 1024;
constexpr int kClassNameChars = 256;

struct Search {
  std::string className;
  std::string programPath;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  if (ClassNameOf(window) == search->className &&
      lstrcmpiA(ProgramOf(window).c_str(), search->programPath.c_str()) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::string ProgramOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return "";
  std::vector<char> path(kPathChars);
  DWORD size = kPathChars;
  const bool ok = QueryFullProcessImageNameA(process, 0, path.data(), &size) != 0;
  CloseHandle(process);
  return ok ? std::string(path.data(), size) : "";
}

HWND FindWindowOf(const std::string& className, const std::string& programPath) {
  Search search{className, programPath};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ClassNameOf(HWND window) {
  char name[kClassNameChars] = {};
  const int length = GetClassNameA(window, name, kClassNameChars);
  return std::string(name, length > 0 ? length : 0);
}

std::string CaptionOf(HWND window) {
  std::string caption(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextA(window, caption.data(), static_cast<int>(caption.size()))));
  return caption;
}

std::vector<std::string> ReadLines(const std::string& path) {
  const std::string text = testsupport::ReadWholeFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool ContainsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  std::size_t next = 0;
  for (const std::string& line : lines) {
    if (next < expected.size() && line == expected[next]) ++next;
  }
  return next == expected.size();
}

}  // namespace standintest
