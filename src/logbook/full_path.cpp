/*
 * Asks Windows for the size needed, then for the text, and falls back to the given path when
 * either step fails.
 */
#include "logbook/full_path.h"

#include <windows.h>

namespace logbook {

std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  // The first size counts the terminating null and this length does not, so a length not below
  // size means the text did not fit.
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

}  // namespace logbook
