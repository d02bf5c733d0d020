// The worked-before index as KORVEN.EXE builds it, under Windows or Wine:
// the time to read logs of 1,000, 10,000 and 100,000 contacts, the heap
// memory it takes (kept after the read, and its peak while reading), and the
// time of one look-up. Google Benchmark is not built for the Windows
// toolchain; this prints the same figures as the native logbook_bench.
//   <build>/wine-run <build>/bin/worked_before_timing.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/win32_timing.h"
#include "counting_heap.h"
#include "generated_log.h"
#include "logbook/worked_before.h"
#include "logbook/worked_before_loader.h"

namespace {

using benchtiming::Seconds;

constexpr int kReads = 5;
constexpr int kLookUps = 1000000;

double Megabytes(std::int64_t bytes) {
  return static_cast<double>(bytes) / 1e6;
}

}  // namespace

int main() {
  std::printf("%9s %9s %12s %12s %12s %12s\n", "contacts", "file MB", "read ms", "kept MB", "peak MB", "look-up us");
  for (const int contacts : {1000, 10000, 100000}) {
    const logbookbench::GeneratedLog log(contacts);
    const std::vector<logbook::WorkedBeforeSource> sources{{log.Path()}};
    std::vector<double> times;
    std::int64_t kept = 0;
    std::int64_t peak = 0;
    for (int i = 0; i < kReads; ++i) {
      const std::int64_t before = countingheap::InUse();
      countingheap::ResetPeak();
      const double start = Seconds();
      const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex(sources);
      times.push_back(Seconds() - start);
      kept = countingheap::InUse() - before;
      peak = countingheap::Peak() - before;
    }
    std::sort(times.begin(), times.end());

    const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex(sources);
    const std::int64_t now = logbook::UtcSeconds({2026, 10, 29, 0, 0, 0});
    const std::string calls[] = {log.LastCall() + "/P", "EA8/" + log.LastCall(), "ZZ9ZZZ"};
    const char* frequencies[] = {"", "50100", "14085"};
    std::size_t dupes = 0;
    const double start = Seconds();
    for (int k = 0; k < kLookUps; ++k) dupes += load.index->Look(calls[k % 3], frequencies[k % 3], now).dupe ? 1 : 0;
    const double lookUp = (Seconds() - start) / kLookUps;

    std::printf("%9d %9.2f %12.1f %12.2f %12.2f %12.3f\n", contacts, Megabytes(log.Bytes()),
                times[kReads / 2] * 1e3, Megabytes(kept), Megabytes(peak), lookUp * 1e6);
    if (dupes == static_cast<std::size_t>(-1)) std::printf("\n");  // keeps the look-ups
  }
  return 0;
}
