#pragma once

// The journal file's last record, written so that a fault leaves no trace: a
// write that fails half way (disk full, a removed stick, a size limit) is cut
// back, so the file is exactly as it was; a write that succeeds has reached
// the device (not only the system's cache) before it is reported.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace logbook {

// Where a record lies in the journal: bytes [at, end).
struct JournalPlace {
  std::string path;
  std::uint64_t at = 0;
  std::uint64_t end = 0;

  bool operator==(const JournalPlace&) const = default;
};

// Appends `record` to the file at `path`, with `header` first when the file is
// new or empty. Where the record landed, or nothing when it could not be
// written (the file then is as it was; a file the call created is removed).
std::optional<JournalPlace> AppendRecord(const std::string& path, std::string_view header, std::string_view record);

// Rewrites the record at `place` with `record`, provided it is still the
// file's last (the file ends at place.end); where it lies now, or nothing when
// the file is not as left or the write failed (the old record then stays).
std::optional<JournalPlace> RewriteLastRecord(const JournalPlace& place, std::string_view record);

}  // namespace logbook
