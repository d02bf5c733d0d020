#include "logbook/worked_before_loader.h"

#include <cstdio>
#include <utility>

namespace logbook {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::uint64_t> FileSizeNow(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  // 64-bit offsets: a long is 32 bits on Windows.
#ifdef _WIN32
  if (_fseeki64(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long long size = _ftelli64(file.get());
#else
  if (fseeko(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long long size = ftello(file.get());
#endif
  if (size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

WorkedBeforeLoad BuildWorkedBeforeIndex(const std::vector<WorkedBeforeSource>& sources,
                                        const std::atomic<bool>* cancel) {
  WorkedBeforeLoad load;
  load.index = std::make_unique<WorkedBeforeIndex>();
  WorkedBeforeIndex& index = *load.index;
  for (const WorkedBeforeSource& source : sources) {
    WorkedBeforeSourceOutcome outcome;
    outcome.path = source.path;
    outcome.missingIsEmpty = source.missingIsEmpty;
    AdifStreamReader reader([&index, &outcome](std::span<const AdifFieldView> fields) {
      if (!index.AddRecord(fields)) ++outcome.leftOut;
    });
    outcome.status = ReadAdifFile(source.path, reader, source.byteLimit, cancel);
    if (outcome.status == AdifFileStatus::kCancelled) {
      load.cancelled = true;
      return load;
    }
    outcome.records = reader.Records();
    outcome.damaged = reader.Damaged();
    load.sources.push_back(std::move(outcome));
  }
  return load;
}

WorkedBeforeLoader::WorkedBeforeLoader(std::function<void()> ready) : m_ready(std::move(ready)) {}

WorkedBeforeLoader::~WorkedBeforeLoader() {
  for (Worker& worker : m_workers) worker.cancel->store(true);
  for (Worker& worker : m_workers) worker.thread.join();
}

void WorkedBeforeLoader::Start(std::vector<WorkedBeforeSource> sources) {
  JoinFinishedWorkers();
  for (Worker& worker : m_workers) worker.cancel->store(true);
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    generation = ++m_generation;
    m_load.reset();
  }
  Worker worker;
  worker.cancel = std::make_unique<std::atomic<bool>>(false);
  worker.done = std::make_unique<std::atomic<bool>>(false);
  worker.thread = std::thread(&WorkedBeforeLoader::Run, this, std::move(sources), generation, worker.cancel.get(),
                              worker.done.get());
  m_workers.push_back(std::move(worker));
}

void WorkedBeforeLoader::Run(std::vector<WorkedBeforeSource> sources, std::uint64_t generation,
                             const std::atomic<bool>* cancel, std::atomic<bool>* done) {
  WorkedBeforeLoad load = BuildWorkedBeforeIndex(sources, cancel);
  bool handedOver = false;
  if (!load.cancelled) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (generation == m_generation) {
      m_load = std::move(load);
      handedOver = true;
    }
  }
  if (handedOver && m_ready) m_ready();
  done->store(true);
}

std::optional<WorkedBeforeLoad> WorkedBeforeLoader::Take() {
  JoinFinishedWorkers();
  std::lock_guard<std::mutex> lock(m_lock);
  return std::exchange(m_load, std::nullopt);
}

// A worker that has set its done flag only has its return left, so joining it waits for nothing.
void WorkedBeforeLoader::JoinFinishedWorkers() {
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
