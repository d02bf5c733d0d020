// The worked-before index on logs of 1,000, 10,000 and 100,000 contacts:
// the time to read the log into the index (the start-up's loading thread
// does exactly this), the peak and the kept heap memory of that read, and
// the time of one look-up as the call field changes.
// Memory is counted by this program's own operator new and delete.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "counting_heap.h"
#include "generated_log.h"
#include "logbook/worked_before.h"
#include "logbook/worked_before_loader.h"

namespace {

using logbookbench::GeneratedLog;

const GeneratedLog& LogOf(int contacts) {
  static std::map<int, std::unique_ptr<GeneratedLog>> logs;
  auto& log = logs[contacts];
  if (!log) log = std::make_unique<GeneratedLog>(contacts);
  return *log;
}

// Read time; peak heap while reading; heap the finished index keeps.
void BM_ReadIndex(benchmark::State& state) {
  const GeneratedLog& log = LogOf(static_cast<int>(state.range(0)));
  std::int64_t peak = 0;
  std::int64_t kept = 0;
  std::size_t contacts = 0;
  for (auto _ : state) {
    const std::int64_t before = countingheap::InUse();
    countingheap::ResetPeak();
    logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex({{log.Path()}});
    peak = countingheap::Peak() - before;
    kept = countingheap::InUse() - before;
    contacts = load.index->Contacts();
    benchmark::DoNotOptimize(load);
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  state.counters["file_MB"] = static_cast<double>(log.Bytes()) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
  state.SetBytesProcessed(state.iterations() * log.Bytes());
}
BENCHMARK(BM_ReadIndex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One look-up for each kind of flag: a dupe, worked on another band, never worked.
void BM_LookUp(benchmark::State& state) {
  const GeneratedLog& log = LogOf(static_cast<int>(state.range(0)));
  const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex({{log.Path()}});
  const std::int64_t now = logbook::UtcSeconds({2026, 10, 29, 0, 0, 0});
  const std::string calls[] = {log.LastCall() + "/P", "EA8/" + log.LastCall(), "ZZ9ZZZ"};
  const char* frequencies[] = {"", "50100", "14085"};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(load.index->Look(calls[k % 3], frequencies[k % 3], now));
    ++k;
  }
}
BENCHMARK(BM_LookUp)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
