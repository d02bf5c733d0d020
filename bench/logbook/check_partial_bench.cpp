// Check partial with a 50,000-call master list and a 100,000-contact log:
// reading the list (time, kept and peak heap memory), taking the log's calls
// when a worked-before index arrives, and the update on each keystroke (the
// lines for what is typed, with the dupe look-ups of the calls shown).
// Memory is counted by this program's own operator new and delete.
// The median and worst keystroke are printed by check_partial_timing.exe.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "counting_heap.h"
#include "generated_log.h"
#include "generated_master_list.h"
#include "logbook/check_partial_list.h"
#include "logbook/check_partial_match.h"
#include "logbook/worked_before_loader.h"

namespace {

constexpr int kMasterCalls = 50000;
constexpr int kLogContacts = 100000;

const logbookbench::GeneratedMasterList& Master() {
  static const logbookbench::GeneratedMasterList master(kMasterCalls);
  return master;
}

const logbook::WorkedBeforeIndex& Index() {
  static const logbookbench::GeneratedLog log(kLogContacts);
  static const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex({{log.Path()}});
  return *load.index;
}

void BM_ReadMasterList(benchmark::State& state) {
  std::int64_t peak = 0;
  std::int64_t kept = 0;
  std::size_t calls = 0;
  for (auto _ : state) {
    const std::int64_t before = countingheap::InUse();
    countingheap::ResetPeak();
    logbook::CheckPartialList list = logbook::ReadCheckPartialFile(Master().Path());
    peak = countingheap::Peak() - before;
    kept = countingheap::InUse() - before;
    calls = list.calls.Size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["file_MB"] = static_cast<double>(Master().Bytes()) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
}
BENCHMARK(BM_ReadMasterList)->Unit(benchmark::kMillisecond);

void BM_TakeWorkedCalls(benchmark::State& state) {
  const logbook::WorkedBeforeIndex& index = Index();
  std::size_t calls = 0;
  for (auto _ : state) {
    const logbook::KnownCalls worked(index.StationKeys());
    calls = worked.Size();
    benchmark::DoNotOptimize(worked);
  }
  state.counters["stations"] = static_cast<double>(calls);
}
BENCHMARK(BM_TakeWorkedCalls)->Unit(benchmark::kMillisecond);

void BM_Keystroke(benchmark::State& state) {
  const logbook::WorkedBeforeIndex& index = Index();
  const logbook::KnownCalls master = logbook::ReadCheckPartialFile(Master().Path()).calls;
  const logbook::KnownCalls worked(index.StationKeys());
  const std::vector<std::string> typed = logbookbench::Keystrokes(Master(), 300);
  const std::int64_t now = logbook::UtcSeconds({2026, 10, 29, 0, 0, 0});
  std::size_t k = 0;
  for (auto _ : state) {
    const std::string& text = typed[k++ % typed.size()];
    benchmark::DoNotOptimize(logbook::CheckPartialLines(text, master, worked, [&](std::string_view call) {
      return index.Look(call, "14085", now).dupe;
    }));
  }
  state.counters["keystrokes"] = static_cast<double>(typed.size());
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
