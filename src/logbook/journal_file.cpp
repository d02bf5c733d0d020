/*
 * Appends a journal record or replaces the last one, undoing a write that fails. Both public
 * functions open the file, measure it and leave the change to ReplaceTail, which writes, flushes
 * to the device and on failure puts the old bytes back. The JournalPlace that AppendRecord returns
 * is what RewriteLastRecord needs later, and it holds only while the file still ends there.
 */
#include "logbook/journal_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace logbook {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool CutTo(std::FILE* file, std::uint64_t length) {
  // Bytes still in the stdio buffer would otherwise be written after the cut and lengthen the file
  // again.
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _chsize_s(_fileno(file), static_cast<long long>(length)) == 0;
#else
  return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
#endif
}

// Past the system's cache, onto the device.
bool ToDevice(std::FILE* file) {
  // The device flush below covers only what the system has been given, so the stdio buffer must go
  // first.
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

std::optional<std::uint64_t> SizeOf(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
#ifdef _WIN32
  const long long size = _ftelli64(file);
#else
  const off_t size = ftello(file);
#endif
  if (size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

bool SeekTo(std::FILE* file, std::uint64_t at) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(at), SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0;
#endif
}

bool WriteAll(std::FILE* file, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Writes `bytes` at `at` in place of `previous`, the file then ending after
// them, and has it on the device (one flush to the device for an append). On
// a failure writes `previous` back there and cuts the file to where it ended.
bool ReplaceTail(std::FILE* file, std::uint64_t at, std::string_view previous, std::string_view bytes) {
  bool written = SeekTo(file, at) && WriteAll(file, bytes) && std::fflush(file) == 0;
  // Only a shorter text leaves old bytes behind: 80 bytes over a 100-byte record at 500 need a cut
  // at 580.
  if (written && bytes.size() < previous.size()) written = CutTo(file, at + bytes.size());
  if (written && ToDevice(file)) return true;
  std::clearerr(file);
  if (SeekTo(file, at) && WriteAll(file, previous)) {
    // A longer text may have passed the old end before it failed, so writing the old bytes back is
    // not enough.
    CutTo(file, at + previous.size());
  } else {
    CutTo(file, at);
  }
  ToDevice(file);
  return false;
}

}  // namespace

std::optional<JournalPlace> AppendRecord(const std::string& path, std::string_view header, std::string_view record) {
  bool created = false;
  File file(std::fopen(path.c_str(), "r+b"));
  // "w+b" empties a file that exists, so it is used only when the first open found none. A file
  // that cannot be opened for another reason is left alone.
  if (!file && errno == ENOENT) {
    file.reset(std::fopen(path.c_str(), "w+b"));
    created = file != nullptr;
  }
  if (!file) return std::nullopt;
  const std::optional<std::uint64_t> size = SizeOf(file.get());
  if (!size) return std::nullopt;
  const std::string bytes = (*size == 0 ? std::string(header) : std::string()) + std::string(record);
  if (!ReplaceTail(file.get(), *size, std::string_view(), bytes)) {
    // Closed before it is removed, because Windows does not normally delete a file that is open
    // through stdio.
    file.reset();
    if (created) std::remove(path.c_str());
    return std::nullopt;
  }
  // Closed by hand, because FileCloser drops the result of fclose and a failure there must be
  // reported.
  if (std::fclose(file.release()) != 0) return std::nullopt;
  const std::uint64_t end = *size + bytes.size();
  // The place leaves the header out: a 50-byte header and a 100-byte record in an empty file give
  // [50, 150).
  return JournalPlace{path, end - record.size(), end};
}

std::optional<JournalPlace> RewriteLastRecord(const JournalPlace& place, std::string_view record) {
  // Keeps the unsigned subtraction below from wrapping round to a huge size.
  if (place.end < place.at) return std::nullopt;
  File file(std::fopen(place.path.c_str(), "r+b"));
  if (!file) return std::nullopt;
  const std::optional<std::uint64_t> size = SizeOf(file.get());
  // Any other size means that the file has changed since, and writing at place.at could overwrite
  // another record.
  if (!size || *size != place.end) return std::nullopt;
  // The old record is read before anything is written, so that ReplaceTail can restore it. Its
  // seek also separates this read from the write, as a stdio update stream requires.
  std::string previous(static_cast<std::size_t>(place.end - place.at), '\0');
  if (!SeekTo(file.get(), place.at) ||
      std::fread(previous.data(), 1, previous.size(), file.get()) != previous.size()) {
    return std::nullopt;
  }
  if (!ReplaceTail(file.get(), place.at, previous, record)) return std::nullopt;
  if (std::fclose(file.release()) != 0) return std::nullopt;
  return JournalPlace{place.path, place.at, place.at + record.size()};
}

}  // namespace logbook
