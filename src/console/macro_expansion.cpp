#include "console/macro_expansion.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace macro {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Runs the file include on `text`: the first "<name>" names the file, and
// every "<name>" becomes the file's content (or goes, when it fails).
void IncludeFirstFile(std::string& text, MacroActions& actions) {
  const std::size_t open = text.find('<');
  if (open == std::string::npos) return;
  const std::size_t close = text.find('>', open + 1);
  if (close == std::string::npos) return;
  const std::string name = text.substr(open + 1, close - open - 1);
  // Only the bracketed name goes: the same word elsewhere in the text stays.
  ReplaceAll(text, "<" + name + ">", "<>");
  const IncludeFile file = actions.ReadInclude(name);
  if (file.status != IncludeStatus::kRead) {
    actions.ShowMessage(IncludeMessage(name, file.status));
    ReplaceAll(text, "<>", "");
    return;
  }
  ReplaceAll(text, "<>", file.content);
}

}  // namespace

bool ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return false;
  std::size_t at = text.find(what);
  if (at == std::string::npos) return false;
  std::string result;
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(what, from)) {
    result.append(text, from, at - from);
    result += with;
    from = at + what.size();
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
  return true;
}

IncludeFile ReadIncludeFile(const std::string& name) {
  IncludeFile result;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) return result;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) {
    result.status = IncludeStatus::kShortRead;
    return result;
  }
  const long length = std::ftell(file.get());
  if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
    result.status = IncludeStatus::kShortRead;
    return result;
  }
  if (static_cast<unsigned long>(length) > kIncludeLimit) {
    result.status = IncludeStatus::kTooLong;
    return result;
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (got < bytes.size()) {
    result.status = IncludeStatus::kShortRead;
    return result;
  }
  result.status = IncludeStatus::kRead;
  result.content = bytes.substr(0, bytes.find('\0'));
  return result;
}

std::string IncludeMessage(const std::string& name, IncludeStatus status) {
  switch (status) {
    case IncludeStatus::kCantOpen: return name + "-- Can't be opened";
    case IncludeStatus::kTooLong: return name + "-- Is too long\nLimit is 2K Bytes.";
    case IncludeStatus::kShortRead: return name + "-- Can't be read";
    case IncludeStatus::kRead: break;
  }
  return std::string();
}

ExpandedMacro ExpandMacro(const std::string& macro, const QsoTexts& texts, MacroActions& actions) {
  ExpandedMacro result;
  std::string& t = result.text;
  t = macro;

  ReplaceAll(t, "'mycall'", texts.callSign);
  ReplaceAll(t, "%m", texts.callSign);
  ReplaceAll(t, "'theircall'", texts.theirCall);
  ReplaceAll(t, "%c", texts.theirCall);
  ReplaceAll(t, "'theirname'", texts.theirName);
  ReplaceAll(t, "%n", texts.theirName);
  ReplaceAll(t, "%r", texts.rsts);
  ReplaceAll(t, "'rsts'", texts.rsts);
  ReplaceAll(t, "%s", texts.rstr);
  ReplaceAll(t, "'rstr'", texts.rstr);
  ReplaceAll(t, "+", "");
  if (ReplaceAll(t, "'start'", "")) result.startRequest = true;
  if (!t.empty() && t.front() == '\\') {
    t.erase(0, 1);
    result.startRequest = true;
  }
  ReplaceAll(t, "'stop'", "\\");
  ReplaceAll(t, "%E", "\\");
  ReplaceAll(t, "'cwid'", "");

  // One contact, one record: the four log keywords share a single Log QSO.
  bool logged = false;
  for (const char* keyword : {"%l", "'logclr'", "%g", "'log'"}) {
    if (ReplaceAll(t, keyword, "") && !logged) {
      actions.LogQso();
      logged = true;
    }
  }
  for (const char* keyword : {"%a", "'clr'"}) {
    if (ReplaceAll(t, keyword, "")) actions.ClearQsoInfo();
  }

  IncludeFirstFile(t, actions);
  return result;
}

}  // namespace macro
