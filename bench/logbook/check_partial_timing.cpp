// Check partial as KORVEN.EXE runs it, under Windows or Wine, with a
// 50,000-call master list and a 100,000-contact log: the time to read the
// list and the heap it keeps, the time to take the log's calls when a
// worked-before index arrives, and every keystroke's update on the
// user-interface thread (the lines for what is typed, the dupe look-ups, and
// a real list box filled with them): median, 99th percentile and worst.
// Google Benchmark is not built for the Windows toolchain.
//   <build>/wine-run <build>/bin/check_partial_timing.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/win32_timing.h"
#include "counting_heap.h"
#include "generated_log.h"
#include "generated_master_list.h"
#include "logbook/check_partial_list.h"
#include "logbook/check_partial_match.h"
#include "logbook/worked_before_loader.h"

namespace {

using benchtiming::Seconds;

constexpr int kMasterCalls = 50000;
constexpr int kLogContacts = 100000;
constexpr int kReads = 7;
constexpr int kSampleCalls = 600;

double At(std::vector<double> times, double fraction) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
}

// The list box filled as the console's check-partial list fills itself.
void Fill(HWND list, const std::vector<logbook::CheckPartialLine>& lines) {
  DefWindowProcA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const logbook::CheckPartialLine& line : lines)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str()));
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  DefWindowProcA(list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

// The drawing that follows each keystroke, outside the measured update.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

int main() {
  const logbookbench::GeneratedMasterList master(kMasterCalls);
  const logbookbench::GeneratedLog log(kLogContacts);

  std::vector<double> reads;
  std::int64_t kept = 0;
  std::int64_t peak = 0;
  std::size_t calls = 0;
  for (int i = 0; i < kReads; ++i) {
    const std::int64_t before = countingheap::InUse();
    countingheap::ResetPeak();
    const double start = Seconds();
    const logbook::CheckPartialList list = logbook::ReadCheckPartialFile(master.Path());
    reads.push_back(Seconds() - start);
    kept = countingheap::InUse() - before;
    peak = countingheap::Peak() - before;
    calls = list.calls.Size();
  }
  std::printf("master list: %zu calls, %.2f MB file; read median %.1f ms, worst %.1f ms; kept %.2f MB, peak %.2f MB\n",
              calls, static_cast<double>(master.Bytes()) / 1e6, At(reads, 0.5) * 1e3, At(reads, 1.0) * 1e3,
              static_cast<double>(kept) / 1e6, static_cast<double>(peak) / 1e6);

  const logbook::WorkedBeforeLoad load = logbook::BuildWorkedBeforeIndex({{log.Path()}});
  const logbook::WorkedBeforeIndex& index = *load.index;
  std::vector<double> takes;
  for (int i = 0; i < kReads; ++i) {
    const double start = Seconds();
    const logbook::KnownCalls worked(index.StationKeys());
    takes.push_back(Seconds() - start);
  }
  std::printf("log: %zu contacts, %zu stations; taking its calls median %.1f ms, worst %.1f ms\n", index.Contacts(),
              index.Stations(), At(takes, 0.5) * 1e3, At(takes, 1.0) * 1e3);

  const logbook::KnownCalls masterCalls = logbook::ReadCheckPartialFile(master.Path()).calls;
  const logbook::KnownCalls worked(index.StationKeys());
  // The console's list: a child list box of the form's size (62 x 48 dialog units at 96 dots per inch).
  HWND form = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT,
                              4, 4, 93, 78, form, nullptr, GetModuleHandleA(nullptr), nullptr);
  const std::vector<std::string> typed = logbookbench::Keystrokes(master, kSampleCalls);
  const std::int64_t now = logbook::UtcSeconds({2026, 10, 29, 0, 0, 0});
  std::vector<double> keystrokes;
  std::vector<double> matching;
  std::size_t shown = 0;
  for (const std::string& text : typed) {
    const double start = Seconds();
    const std::vector<logbook::CheckPartialLine> lines =
        logbook::CheckPartialLines(text, masterCalls, worked, [&](std::string_view call) {
          return index.Look(call, "14085", now).dupe;
        });
    matching.push_back(Seconds() - start);
    if (list) Fill(list, lines);
    keystrokes.push_back(Seconds() - start);
    shown += lines.size();
    Pump();
  }
  if (form) DestroyWindow(form);
  std::printf("keystrokes: %zu (%.1f lines each); update median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
              typed.size(), static_cast<double>(shown) / static_cast<double>(typed.size()), At(keystrokes, 0.5) * 1e3,
              At(keystrokes, 0.99) * 1e3, At(keystrokes, 1.0) * 1e3);
  std::printf("  of which the lines alone: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
              At(matching, 0.5) * 1e3, At(matching, 0.99) * 1e3, At(matching, 1.0) * 1e3);
  return 0;
}
