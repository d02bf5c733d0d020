#pragma once

#include <string>

namespace logbook {

// The full path of `path` as Windows resolves it against the current folder;
// `path` itself when it cannot be resolved. Files are read and named by it, so
// a later change of folder does not change which file is meant.
std::string FullPath(const std::string& path);

}  // namespace logbook
