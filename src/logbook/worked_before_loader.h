#pragma once

// Builds the worked-before index from the journal and the operator's second
// ADIF file on a thread of its own, so that start-up does not wait for it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logbook/adif_reader.h"
#include "logbook/latest_load.h"
#include "logbook/worked_before.h"

namespace logbook {

// One file the index is read from.
struct WorkedBeforeSource {
  std::string path;
  // How much of the file to read. The journal is read as far as it reached
  // when the load started: contacts logged later join from the session, once.
  std::uint64_t byteLimit = std::numeric_limits<std::uint64_t>::max();
  bool missingIsEmpty = false;  // the journal before its first contact
};

struct WorkedBeforeSourceOutcome {
  std::string path;
  AdifFileStatus status = AdifFileStatus::kRead;
  bool missingIsEmpty = false;
  std::size_t records = 0;  // good records, those left out included
  std::size_t damaged = 0;  // records skipped as damaged
  std::size_t leftOut = 0;  // good records without a call or a valid date

  // The operator is told of this file: it could not be read, or not wholly.
  bool Unreadable() const {
    return status == AdifFileStatus::kUnreadable || (status == AdifFileStatus::kMissing && !missingIsEmpty);
  }
};

struct WorkedBeforeLoad {
  std::unique_ptr<WorkedBeforeIndex> index;
  std::vector<WorkedBeforeSourceOutcome> sources;
  bool cancelled = false;
};

// The size of the file now, or nothing when it cannot be opened.
std::optional<std::uint64_t> FileSizeNow(const std::string& path);

// Reads the sources in order into a new index, on the calling thread.
WorkedBeforeLoad BuildWorkedBeforeIndex(const std::vector<WorkedBeforeSource>& sources,
                                        const std::atomic<bool>* cancel = nullptr);

// Builds the index on a thread of its own (see LatestLoad for what the
// thread shares and when `ready` is called).
class WorkedBeforeLoader : public LatestLoad<std::vector<WorkedBeforeSource>, WorkedBeforeLoad> {
 public:
  explicit WorkedBeforeLoader(std::function<void()> ready);
};

}  // namespace logbook
