#include "logbook/adif_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace logbook {
namespace {

constexpr std::size_t kReadPiece = 64 * 1024;
constexpr char kEndOfRecord[] = "EOR";
constexpr char kEndOfHeader[] = "EOH";

// An unreadable tag that holds a colon was meant as a field.
enum class TagKind { kField, kEndOfRecord, kEndOfHeader, kBrokenField, kNotATag };

struct Tag {
  TagKind kind = TagKind::kNotATag;
  std::string_view name;
  std::size_t length = 0;
};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
  return c > ' ' && c < 0x7F;
}

bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

// "EOR", "EOH", or "NAME:length" with an optional ":type" of letters.
Tag ReadTag(std::string_view text) {
  Tag tag;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    if (SameLetters(text, kEndOfRecord)) tag.kind = TagKind::kEndOfRecord;
    if (SameLetters(text, kEndOfHeader)) tag.kind = TagKind::kEndOfHeader;
    return tag;
  }
  tag.kind = TagKind::kBrokenField;
  const std::string_view name = text.substr(0, colon);
  if (name.empty()) return tag;
  for (char c : name)
    if (!IsNameCharacter(c)) return tag;
  std::string_view rest = text.substr(colon + 1);
  const std::size_t typeColon = rest.find(':');
  const std::string_view digits = rest.substr(0, typeColon);
  if (typeColon != std::string_view::npos) {
    for (char c : rest.substr(typeColon + 1))
      if (!IsLetter(c)) return tag;
  }
  if (digits.empty()) return tag;
  std::size_t length = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return tag;
    length = length * 10 + static_cast<std::size_t>(c - '0');
    if (length > kAdifMaxFieldLength) return tag;
  }
  tag.kind = TagKind::kField;
  tag.name = name;
  tag.length = length;
  return tag;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

AdifStreamReader::AdifStreamReader(RecordSink onRecord) : m_onRecord(std::move(onRecord)) {
  m_tag.reserve(kAdifMaxTagLength + 1);
}

void AdifStreamReader::Feed(std::string_view bytes) {
  if (m_finished) return;
  std::size_t at = 0;
  while (at < bytes.size()) {
    switch (m_state) {
      case State::kText:
        at = FeedText(bytes, at);
        break;
      case State::kTag:
        at = FeedTag(bytes, at);
        break;
      case State::kValue:
        at = FeedValue(bytes, at);
        break;
    }
  }
}

std::size_t AdifStreamReader::FeedText(std::string_view bytes, std::size_t at) {
  const void* open = std::memchr(bytes.data() + at, '<', bytes.size() - at);
  if (!open) return bytes.size();
  m_tag.clear();
  m_state = State::kTag;
  return static_cast<std::size_t>(static_cast<const char*>(open) - bytes.data()) + 1;
}

std::size_t AdifStreamReader::FeedTag(std::string_view bytes, std::size_t at) {
  while (at < bytes.size()) {
    // The tag so far may grow by `room` bytes before it is too long for one.
    const std::size_t room = kAdifMaxTagLength + 1 - m_tag.size();
    const std::size_t limit = std::min(bytes.size(), at + room);
    std::size_t end = at;
    while (end < limit && bytes[end] != '>' && bytes[end] != '<') ++end;
    m_tag.append(bytes.data() + at, end - at);
    if (end == at + room) {
      OnUnreadableTag(m_tag.find(':') != std::string::npos);
      m_state = State::kText;
      return end;
    }
    if (end == bytes.size()) return end;  // the tag goes on in the next piece
    if (bytes[end] == '>') {
      m_state = State::kText;
      OnTag();
      return end + 1;
    }
    // A "<": the tag so far was not one; a new one may start here.
    OnUnreadableTag(m_tag.find(':') != std::string::npos);
    m_tag.clear();
    at = end + 1;
  }
  return at;
}

std::size_t AdifStreamReader::FeedValue(std::string_view bytes, std::size_t at) {
  const std::size_t taken = std::min(m_valueLeft, bytes.size() - at);
  m_bytes.append(bytes.data() + at, taken);
  m_valueLeft -= taken;
  if (m_valueLeft == 0) m_state = State::kText;
  return at + taken;
}

void AdifStreamReader::OnTag() {
  const Tag tag = ReadTag(m_tag);
  if (m_skipping) {
    // Inside a damaged record only its end counts; lengths are not believed.
    if (tag.kind == TagKind::kEndOfRecord) ++m_damaged;
    if (tag.kind == TagKind::kEndOfRecord || tag.kind == TagKind::kEndOfHeader) {
      m_skipping = false;
      DropRecord();
    }
    return;
  }
  switch (tag.kind) {
    case TagKind::kEndOfRecord:
      EndRecord();
      break;
    case TagKind::kEndOfHeader:
      DropRecord();  // the fields so far were the header's
      break;
    case TagKind::kBrokenField:
    case TagKind::kNotATag:
      OnUnreadableTag(tag.kind == TagKind::kBrokenField);
      break;
    case TagKind::kField: {
      FieldSpan field{};
      field.nameAt = m_bytes.size();
      field.nameLength = tag.name.size();
      for (char c : tag.name) m_bytes += Upper(c);
      field.valueAt = m_bytes.size();
      field.valueLength = tag.length;
      m_fields.push_back(field);
      m_valueLeft = tag.length;
      if (m_valueLeft > 0) m_state = State::kValue;
      break;
    }
  }
}

// Inside a record an unreadable tag means the record cannot be trusted.
// Between records a "<" is only text, unless what follows was meant as a
// field: then a record began with it.
void AdifStreamReader::OnUnreadableTag(bool meantAsField) {
  if (!m_skipping && (InRecord() || meantAsField)) m_skipping = true;
}

void AdifStreamReader::EndRecord() {
  if (!InRecord()) return;
  m_views.clear();
  for (const FieldSpan& field : m_fields) {
    m_views.push_back({std::string_view(m_bytes).substr(field.nameAt, field.nameLength),
                       std::string_view(m_bytes).substr(field.valueAt, field.valueLength)});
  }
  ++m_records;
  if (m_onRecord) m_onRecord(m_views);
  DropRecord();
}

void AdifStreamReader::DropRecord() {
  m_fields.clear();
  m_bytes.clear();
}

void AdifStreamReader::Finish() {
  if (m_finished) return;
  m_finished = true;
  if (m_state == State::kValue || m_skipping || InRecord()) ++m_damaged;
  m_skipping = false;
  m_state = State::kText;
  DropRecord();
}

AdifContents ParseAdif(std::string_view bytes) {
  AdifContents contents;
  AdifStreamReader reader([&contents](std::span<const AdifFieldView> fields) {
    AdifEntry record;
    record.fields.reserve(fields.size());
    for (const AdifFieldView& field : fields) record.fields.emplace_back(field.name, field.value);
    contents.records.push_back(std::move(record));
  });
  reader.Feed(bytes);
  reader.Finish();
  contents.damaged = reader.Damaged();
  return contents;
}

AdifFileStatus ReadAdifFile(const std::string& path, AdifStreamReader& reader, std::uint64_t byteLimit,
                            const std::atomic<bool>* cancel) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return errno == ENOENT ? AdifFileStatus::kMissing : AdifFileStatus::kUnreadable;
  std::vector<char> piece(kReadPiece);
  std::uint64_t left = byteLimit;
  while (left > 0) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return AdifFileStatus::kCancelled;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
    const std::size_t got = std::fread(piece.data(), 1, wanted, file.get());
    reader.Feed(std::string_view(piece.data(), got));
    left -= got;
    if (got < wanted) {
      if (std::ferror(file.get())) {
        reader.Finish();  // what was read still counts
        return AdifFileStatus::kUnreadable;
      }
      break;
    }
  }
  reader.Finish();
  return AdifFileStatus::kRead;
}

}  // namespace logbook
