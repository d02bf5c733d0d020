#include "framework/resource_strings.h"

#include "framework/window.h"
#include "resource.h"

std::string LoadResString(UINT id) {
  // String-table entries hold at most 65535 characters; grow until the text fits.
  std::string buffer(256, '\0');
  for (;;) {
    const int copied = LoadStringA(AppInstance(), id, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) return std::string();
    if (copied < static_cast<int>(buffer.size()) - 1 || buffer.size() > 65536) {
      buffer.resize(static_cast<size_t>(copied));
      return buffer;
    }
    buffer.assign(buffer.size() * 4, '\0');
  }
}

std::string AppTitle() {
  return LoadResString(IDS_APP_TITLE);
}

std::string ResStringPart(UINT id, int index) {
  const std::string whole = LoadResString(id);
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = whole.find('\n', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  const size_t end = whole.find('\n', start);
  return whole.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
