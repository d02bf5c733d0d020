#include "logbook/check_partial_loader.h"

#include <utility>

namespace logbook {

CheckPartialLoader::CheckPartialLoader(std::function<void()> ready) : m_ready(std::move(ready)) {}

CheckPartialLoader::~CheckPartialLoader() {
  for (Worker& worker : m_workers) worker.cancel->store(true);
  for (Worker& worker : m_workers) worker.thread.join();
}

std::uint64_t CheckPartialLoader::CancelRunning() {
  JoinFinishedWorkers();
  for (Worker& worker : m_workers) worker.cancel->store(true);
  std::lock_guard<std::mutex> lock(m_lock);
  m_list.reset();
  return ++m_generation;
}

void CheckPartialLoader::Start(std::string path) {
  const std::uint64_t generation = CancelRunning();
  Worker worker;
  worker.cancel = std::make_unique<std::atomic<bool>>(false);
  worker.done = std::make_unique<std::atomic<bool>>(false);
  worker.thread = std::thread(&CheckPartialLoader::Run, this, std::move(path), generation, worker.cancel.get(),
                              worker.done.get());
  m_workers.push_back(std::move(worker));
}

void CheckPartialLoader::Cancel() {
  CancelRunning();
}

void CheckPartialLoader::Run(std::string path, std::uint64_t generation, const std::atomic<bool>* cancel,
                             std::atomic<bool>* done) {
  CheckPartialList list = ReadCheckPartialFile(path, cancel);
  if (list.status != CheckPartialFileStatus::kCancelled) {
    // Told under the lock: once Cancel or Start has returned, no read they
    // superseded can still announce itself.
    std::lock_guard<std::mutex> lock(m_lock);
    if (generation == m_generation) {
      m_list = std::move(list);
      if (m_ready) m_ready();
    }
  }
  done->store(true);
}

std::optional<CheckPartialList> CheckPartialLoader::Take() {
  JoinFinishedWorkers();
  std::lock_guard<std::mutex> lock(m_lock);
  return std::exchange(m_list, std::nullopt);
}

// A worker that has set its done flag only has its return left, so joining it waits for nothing.
void CheckPartialLoader::JoinFinishedWorkers() {
  for (auto worker = m_workers.begin(); worker != m_workers.end();) {
    if (worker->done->load()) {
      worker->thread.join();
      worker = m_workers.erase(worker);
    } else {
      ++worker;
    }
  }
}

}  // namespace logbook
