#pragma once

// Reads the check-partial master list on a thread of its own, so that
// choosing a file or starting the program does not wait for it. The thread
// shares nothing with the caller but a finished list under a lock and its
// cancel flag; it says that a list waits with `ready`, on its own thread
// while it holds the lock, so `ready` must not call back into the loader (the
// program posts a window message from there).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logbook/check_partial_list.h"

namespace logbook {

class CheckPartialLoader {
 public:
  explicit CheckPartialLoader(std::function<void()> ready);
  ~CheckPartialLoader();  // cancels the reads still running and waits for them
  CheckPartialLoader(const CheckPartialLoader&) = delete;
  CheckPartialLoader& operator=(const CheckPartialLoader&) = delete;

  // Starts reading `path`; a read still running is cancelled and never handed out.
  void Start(std::string path);
  // Forgets the list being read, if any: nothing is handed out until the next Start.
  void Cancel();
  // The list of the last Start, once; nothing before it is read.
  std::optional<CheckPartialList> Take();

 private:
  struct Worker {
    std::thread thread;
    std::unique_ptr<std::atomic<bool>> cancel;
    std::unique_ptr<std::atomic<bool>> done;
  };
  void Run(std::string path, std::uint64_t generation, const std::atomic<bool>* cancel, std::atomic<bool>* done);
  void JoinFinishedWorkers();
  std::uint64_t CancelRunning();

  const std::function<void()> m_ready;
  std::vector<Worker> m_workers;  // the caller's thread only
  std::mutex m_lock;
  std::uint64_t m_generation = 0;          // under m_lock
  std::optional<CheckPartialList> m_list;  // under m_lock
};

}  // namespace logbook
