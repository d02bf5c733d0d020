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

WorkedBeforeLoader::WorkedBeforeLoader(std::function<void()> ready)
    : LatestLoad(
          [](const std::vector<WorkedBeforeSource>& sources,
             const std::atomic<bool>* cancel) -> std::optional<WorkedBeforeLoad> {
            WorkedBeforeLoad load = BuildWorkedBeforeIndex(sources, cancel);
            if (load.cancelled) return std::nullopt;
            return load;
          },
          std::move(ready)) {}

}  // namespace logbook
