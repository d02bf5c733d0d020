#include "console/macro_expansion.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace macro {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A stretch of the text being expanded. Keywords and include names count only
// in stretches of the stored macro text; what a field or a file put in is
// sent as it stands, whatever it holds.
struct Piece {
  std::string text;
  bool stored = true;
};
using Pieces = std::vector<Piece>;

void Append(Pieces& pieces, std::string text, bool stored) {
  if (stored && !pieces.empty() && pieces.back().stored) {
    pieces.back().text += text;
    return;
  }
  pieces.push_back(Piece{std::move(text), stored});
}

// Replaces every occurrence of `what` in the stored stretches, left to right.
// A replacement that came from outside the macro becomes a stretch of its own;
// true when there was an occurrence.
bool Replace(Pieces& pieces, const std::string& what, const std::string& with, bool withIsStored) {
  bool found = false;
  Pieces result;
  for (Piece& piece : pieces) {
    if (!piece.stored) {
      result.push_back(std::move(piece));
      continue;
    }
    std::size_t from = 0;
    for (std::size_t at = piece.text.find(what); at != std::string::npos; at = piece.text.find(what, from)) {
      found = true;
      Append(result, piece.text.substr(from, at - from), true);
      Append(result, with, withIsStored);
      from = at + what.size();
    }
    Append(result, piece.text.substr(from), true);
  }
  pieces = std::move(result);
  return found;
}

bool HasKeyword(const Pieces& pieces, const std::string& keyword) {
  for (const Piece& piece : pieces)
    if (piece.stored && piece.text.find(keyword) != std::string::npos) return true;
  return false;
}

bool Remove(Pieces& pieces, const std::string& what) {
  return Replace(pieces, what, std::string(), true);
}

bool Substitute(Pieces& pieces, const std::string& keyword, const std::string& fieldText) {
  return Replace(pieces, keyword, fieldText, false);
}

// The file name of the include: between the first "<" of the stored text and
// the first ">" after it, both in one stored stretch; none otherwise.
std::optional<std::string> IncludeName(const Pieces& pieces) {
  for (const Piece& piece : pieces) {
    if (!piece.stored) continue;
    const std::size_t open = piece.text.find('<');
    if (open == std::string::npos) continue;
    const std::size_t close = piece.text.find('>', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return piece.text.substr(open + 1, close - open - 1);
  }
  return std::nullopt;
}

// Runs the file include: the first "<name>" names the file, and every
// "<name>" becomes the file's content (or goes, when it fails).
void IncludeFirstFile(Pieces& pieces, MacroActions& actions) {
  const std::optional<std::string> name = IncludeName(pieces);
  if (!name) return;
  // Only the bracketed name goes: the same word elsewhere in the text stays.
  Replace(pieces, "<" + *name + ">", "<>", true);
  const IncludeFile file = actions.ReadInclude(*name);
  if (file.status != IncludeStatus::kRead) {
    actions.ShowMessage(IncludeMessage(*name, file.status));
    Remove(pieces, "<>");
    return;
  }
  Replace(pieces, "<>", file.content, false);
}

// A backslash as the first character of the stored text starts the
// transmission; only that one character goes.
bool TakeLeadingBackslash(Pieces& pieces) {
  for (Piece& piece : pieces) {
    if (piece.text.empty()) continue;
    if (!piece.stored || piece.text.front() != '\\') return false;
    piece.text.erase(0, 1);
    return true;
  }
  return false;
}

std::string Joined(const Pieces& pieces) {
  std::string text;
  for (const Piece& piece : pieces) text += piece.text;
  return text;
}

constexpr const char* kLogKeywords[] = {"%l", "'logclr'", "%g", "'log'"};
constexpr const char* kClearKeywords[] = {"%a", "'clr'"};

}  // namespace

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
  Pieces t{Piece{macro, true}};

  Substitute(t, "'mycall'", texts.callSign);
  Substitute(t, "%m", texts.callSign);
  Substitute(t, "'theircall'", texts.theirCall);
  Substitute(t, "%c", texts.theirCall);
  Substitute(t, "'theirname'", texts.theirName);
  Substitute(t, "%n", texts.theirName);
  Substitute(t, "%r", texts.rsts);
  Substitute(t, "'rsts'", texts.rsts);
  Substitute(t, "%s", texts.rstr);
  Substitute(t, "'rstr'", texts.rstr);
  // The number is taken only by a macro that sends it, before any Log QSO below logs it.
  if (HasKeyword(t, "'nr'"))
    if (const std::optional<std::string> serial = actions.SerialNumber()) Substitute(t, "'nr'", *serial);
  Remove(t, "+");
  ExpandedMacro result;
  if (Remove(t, "'start'")) result.startRequest = true;
  if (TakeLeadingBackslash(t)) result.startRequest = true;
  Replace(t, "'stop'", "\\", true);
  Replace(t, "%E", "\\", true);
  Remove(t, "'cwid'");

  // One contact, one record: the four log keywords share a single Log QSO, and
  // a contact that was not logged is never cleared away.
  bool hasLog = false;
  for (const char* keyword : kLogKeywords) hasLog = Remove(t, keyword) || hasLog;
  const bool logged = hasLog && actions.LogQso();
  bool hasClear = false;
  for (const char* keyword : kClearKeywords) hasClear = Remove(t, keyword) || hasClear;
  if (hasClear && (logged || !hasLog)) actions.ClearQsoInfo();

  IncludeFirstFile(t, actions);
  result.text = Joined(t);
  return result;
}

}  // namespace macro

namespace macro {

bool SendsOwnCall(const std::string& macro) {
  return macro.find("'mycall'") != std::string::npos || macro.find("%m") != std::string::npos;
}

}  // namespace macro
