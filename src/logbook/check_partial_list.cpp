#include "logbook/check_partial_list.h"

#include <cstdio>
#include <memory>

namespace logbook {
namespace {

constexpr std::size_t kReadPiece = 64 * 1024;
constexpr unsigned char kSlashedZero = 0xD8;
constexpr unsigned char kSmallSlashedZero = 0xF8;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string ListedCall(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  if (line.empty() || line.starts_with('#') || line.starts_with("!!")) return std::string();
  if (line.size() > kMaxListedCallLength) return std::string();
  std::string call;
  call.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kSlashedZero || byte == kSmallSlashedZero) {
      call += '0';
    } else if (c >= 'a' && c <= 'z') {
      call += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/') {
      call += c;
    } else {
      return std::string();  // a call is letters, digits and slashes, one a line
    }
  }
  return call;
}

void CheckPartialListReader::Feed(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    // Blanks around a call may make a line longer than a call; a line this
    // long holds none, so its rest is not kept.
    constexpr std::size_t kKeptLine = 4 * kMaxListedCallLength;
    if (!m_lineTooLong) {
      if (m_line.size() + part.size() > kKeptLine) {
        m_lineTooLong = true;
        m_line.clear();
      } else {
        m_line += part;
      }
    }
    if (end == std::string_view::npos) return;
    if (!m_lineTooLong) Line(m_line);
    m_line.clear();
    m_lineTooLong = false;
    piece.remove_prefix(end + 1);
  }
}

void CheckPartialListReader::Finish() {
  if (!m_lineTooLong && !m_line.empty()) Line(m_line);
  m_line.clear();
  m_lineTooLong = false;
}

void CheckPartialListReader::Line(std::string_view line) {
  std::string call = ListedCall(line);
  if (!call.empty()) m_calls.push_back(std::move(call));
}

CheckPartialList ReadCheckPartialFile(const std::string& path, const std::atomic<bool>* cancel) {
  CheckPartialList list;
  list.path = path;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    list.status = CheckPartialFileStatus::kUnreadable;
    return list;
  }
  CheckPartialListReader reader;
  std::vector<char> piece(kReadPiece);
  for (;;) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      list.status = CheckPartialFileStatus::kCancelled;
      return list;
    }
    const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
    reader.Feed(std::string_view(piece.data(), got));
    if (got < piece.size()) {
      if (std::ferror(file.get())) {
        list.status = CheckPartialFileStatus::kUnreadable;
        return list;
      }
      break;
    }
  }
  reader.Finish();
  list.calls = KnownCalls(reader.TakeCalls());
  return list;
}

}  // namespace logbook
