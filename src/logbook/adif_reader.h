#pragma once

// Reads ADIF files (.adi) as logging programs really write them: with a
// header or none, tags in any case, "<NAME:length:type>" with a type letter,
// lengths counted in bytes, values holding "<" and ">", CR LF or LF, and
// whatever else stands between the fields. Written apart from the journal's
// writer, so it also checks that writer.
//
// A record is the fields before an "<EOR>"; fields before an "<EOH>" are the
// header's and are dropped. A record is damaged, skipped and counted when a
// tag inside it cannot be read, or it begins with a field tag that cannot
// (it is then skipped up to the next "<EOR>", lengths unbelieved), or when
// the file ends inside it: a value whose length runs past the end, or fields
// with no "<EOR>" after them. Between records, a "<" that opens no field is
// text. Every byte is looked at once.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logbook {

// A declared length above this is not believed: the tag counts as unreadable.
inline constexpr std::size_t kAdifMaxFieldLength = 1 << 20;
// A tag ("<" to ">") longer than this is not a tag.
inline constexpr std::size_t kAdifMaxTagLength = 255;

// One field of a record: the name in upper case, the value as written.
struct AdifFieldView {
  std::string_view name;
  std::string_view value;
};

// Streaming form: bytes go in piece by piece; each good record is handed to
// `onRecord` whole, its views valid only during the call.
class AdifStreamReader {
 public:
  using RecordSink = std::function<void(std::span<const AdifFieldView> fields)>;

  explicit AdifStreamReader(RecordSink onRecord);

  void Feed(std::string_view bytes);
  // The end of the input: a record still open is cut short, so damaged.
  void Finish();

  std::size_t Records() const { return m_records; }
  std::size_t Damaged() const { return m_damaged; }

 private:
  enum class State { kText, kTag, kValue };
  struct FieldSpan {
    std::size_t nameAt, nameLength, valueAt, valueLength;
  };

  std::size_t FeedText(std::string_view bytes, std::size_t at);
  std::size_t FeedTag(std::string_view bytes, std::size_t at);
  std::size_t FeedValue(std::string_view bytes, std::size_t at);
  void OnTag();
  void OnUnreadableTag(bool meantAsField);
  void EndRecord();
  void DropRecord();
  bool InRecord() const { return !m_fields.empty(); }

  RecordSink m_onRecord;
  State m_state = State::kText;
  bool m_skipping = false;  // inside a damaged record, looking for its "<EOR>"
  bool m_finished = false;
  std::string m_tag;        // the text between "<" and ">" so far
  std::string m_bytes;      // names and values of the open record
  std::vector<FieldSpan> m_fields;
  std::vector<AdifFieldView> m_views;
  std::size_t m_valueLeft = 0;
  std::size_t m_records = 0;
  std::size_t m_damaged = 0;
};

// Convenience form: every good record's fields in file order.
struct AdifEntry {
  std::vector<std::pair<std::string, std::string>> fields;  // (upper-case name, value)
};

struct AdifContents {
  std::vector<AdifEntry> records;
  std::size_t damaged = 0;
};

AdifContents ParseAdif(std::string_view bytes);

enum class AdifFileStatus { kRead, kMissing, kUnreadable, kCancelled };

// Reads the file at `path`, at most `byteLimit` bytes of it, through `reader`
// in pieces, and finishes the reader unless the read was cancelled. The file
// is opened for reading only. `cancel`, when given, is looked at between pieces.
AdifFileStatus ReadAdifFile(const std::string& path, AdifStreamReader& reader,
                            std::uint64_t byteLimit = std::numeric_limits<std::uint64_t>::max(),
                            const std::atomic<bool>* cancel = nullptr);

}  // namespace logbook
