#pragma once

// Builds the worked-before index from the journal and the operator's second
// ADIF file on a thread of its own, so that start-up does not wait for it.
// The thread shares nothing with the caller but a finished load under a lock
// and its cancel flag; it says that a load waits with `ready`, on its own
// thread (the program posts a window message from there).

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logbook/adif_reader.h"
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

class WorkedBeforeLoader {
 public:
  explicit WorkedBeforeLoader(std::function<void()> ready);
  ~WorkedBeforeLoader();  // cancels the loads still running and waits for them
  WorkedBeforeLoader(const WorkedBeforeLoader&) = delete;
  WorkedBeforeLoader& operator=(const WorkedBeforeLoader&) = delete;

  // Starts a load; one still running is cancelled and never handed out.
  void Start(std::vector<WorkedBeforeSource> sources);
  // The finished load of the last Start, once; nothing before it is done.
  std::optional<WorkedBeforeLoad> Take();

 private:
  struct Worker {
    std::thread thread;
    std::unique_ptr<std::atomic<bool>> cancel;
    std::unique_ptr<std::atomic<bool>> done;
  };
  void Run(std::vector<WorkedBeforeSource> sources, std::uint64_t generation, const std::atomic<bool>* cancel,
           std::atomic<bool>* done);
  void JoinFinishedWorkers();

  const std::function<void()> m_ready;
  std::vector<Worker> m_workers;  // the caller's thread only
  std::mutex m_lock;
  std::uint64_t m_generation = 0;          // under m_lock
  std::optional<WorkedBeforeLoad> m_load;  // under m_lock
};

}  // namespace logbook
