#pragma once

// Work that runs on a thread of its own and hands out only the result of the
// last Start. Each Start cancels the work still running; a result that a
// later Start or a Cancel superseded is never handed out. The thread shares
// nothing with the caller but the finished result under a lock and its
// cancel flag. It says that a result waits with `ready`, on its own thread
// while it holds the lock, so that no superseded result can announce itself
// once Start or Cancel has returned; `ready` must therefore not call back
// into the loader (the program posts a window message from there).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace logbook {

template <typename Input, typename Result>
class LatestLoad {
 public:
  // The work: its result, or nothing when it saw the cancel flag and stopped.
  using Work = std::function<std::optional<Result>(const Input&, const std::atomic<bool>* cancel)>;

  LatestLoad(Work work, std::function<void()> ready) : m_work(std::move(work)), m_ready(std::move(ready)) {}
  // Cancels the work still running and waits for it.
  ~LatestLoad() {
    for (Worker& worker : m_workers) worker.cancel->store(true);
    for (Worker& worker : m_workers) worker.thread.join();
  }
  LatestLoad(const LatestLoad&) = delete;
  LatestLoad& operator=(const LatestLoad&) = delete;

  // Starts the work on `input`; work still running is cancelled and never handed out.
  void Start(Input input) {
    const std::uint64_t generation = CancelRunning();
    Worker worker;
    worker.cancel = std::make_unique<std::atomic<bool>>(false);
    worker.done = std::make_unique<std::atomic<bool>>(false);
    worker.thread = std::thread(&LatestLoad::Run, this, std::move(input), generation, worker.cancel.get(),
                                worker.done.get());
    m_workers.push_back(std::move(worker));
  }
  // Forgets the work running, if any: nothing is handed out until the next Start.
  void Cancel() { CancelRunning(); }
  // The result of the last Start, once; nothing before it is done.
  std::optional<Result> Take() {
    JoinFinishedWorkers();
    std::lock_guard<std::mutex> lock(m_lock);
    return std::exchange(m_result, std::nullopt);
  }

 private:
  struct Worker {
    std::thread thread;
    std::unique_ptr<std::atomic<bool>> cancel;
    std::unique_ptr<std::atomic<bool>> done;
  };

  void Run(Input input, std::uint64_t generation, const std::atomic<bool>* cancel, std::atomic<bool>* done) {
    std::optional<Result> result = m_work(input, cancel);
    if (result) {
      std::lock_guard<std::mutex> lock(m_lock);
      if (generation == m_generation) {
        m_result = std::move(result);
        if (m_ready) m_ready();
      }
    }
    done->store(true);
  }

  std::uint64_t CancelRunning() {
    JoinFinishedWorkers();
    for (Worker& worker : m_workers) worker.cancel->store(true);
    std::lock_guard<std::mutex> lock(m_lock);
    m_result.reset();
    return ++m_generation;
  }

  // A worker that has set its done flag only has its return left, so joining it waits for nothing.
  void JoinFinishedWorkers() {
    for (auto worker = m_workers.begin(); worker != m_workers.end();) {
      if (worker->done->load()) {
        worker->thread.join();
        worker = m_workers.erase(worker);
      } else {
        ++worker;
      }
    }
  }

  const Work m_work;
  const std::function<void()> m_ready;
  std::vector<Worker> m_workers;  // the caller's thread only
  std::mutex m_lock;
  std::uint64_t m_generation = 0;  // under m_lock
  std::optional<Result> m_result;  // under m_lock
};

}  // namespace logbook
