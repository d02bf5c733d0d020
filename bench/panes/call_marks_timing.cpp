// Timing of the receive pane's call marks on the real main window, with a
// worked-before journal of 300 stations behind it (a third of the calls in
// the text are dupes, a third worked before, a third new): 37,000 received
// characters with a call every 20 characters queued at the main window as
// engine messages, shown with and without marks, and the cost of marking
// while characters arrive one by one at 50 a second. Prints a table; run it
// under Wine or on Windows:
//   <build>/wine-run <build>/bin/call_marks_timing.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/win32_timing.h"
#include "capture/qso_field_edit.h"
#include "console/received_call_marks.h"
#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "logbook/adif_journal.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "panes/receive_pane.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"

namespace {

using benchtiming::Seconds;
using benchtiming::ThreadSeconds;
using benchtiming::DrainMessages;

constexpr int kStations = 300;
constexpr std::size_t kCallEvery = 20;
constexpr int kBurstCharacters = 37000;
constexpr int kRuns = 5;
constexpr int kArrivingCharacters = 2000;
constexpr double kCharactersPerSecond = 50.0;

std::string CallOf(int station) {
  return "K" + std::to_string(station % 10) + "A" + static_cast<char>('A' + station / 10 % 26) +
         static_cast<char>('A' + station / 260 % 26);
}

std::string Record(const std::string& call, std::int64_t ago, const std::string& band) {
  const logbook::UtcTime when = logbook::UtcTimeOf(logbook::UtcSeconds(logbook::UtcNow()) - ago);
  char date[64] = {};
  std::snprintf(date, sizeof date, "<QSO_DATE:8>%04d%02d%02d <TIME_ON:6>%02d%02d%02d ", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  return date + ("<CALL:" + std::to_string(call.size()) + ">" + call + " <BAND:" + std::to_string(band.size()) +
                 ">" + band + " <EOR>\r\n");
}

// Stations 0..99 an hour ago on 20 m (dupes), 100..199 a year ago (worked);
// the text's calls 200..299 are new.
void WriteJournal() {
  std::string text = "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
  for (int station = 0; station < 2 * kStations / 3; ++station)
    text += Record(CallOf(station), station < kStations / 3 ? 3600 : 365 * 24 * 3600, "20m");
  std::ofstream(logbook::kJournalFileName, std::ios::binary) << text;
}

// Contest-like text, 20 characters a call, a line break every 60.
std::string Traffic(std::size_t size, int& station) {
  std::string text;
  while (text.size() < size) {
    std::string piece = "DE " + CallOf(station++ % kStations) + " 5NN";
    piece.resize(kCallEvery - 1, ' ');
    piece += text.size() % 60 == 40 ? '\r' : ' ';
    text += piece;
  }
  text.resize(size);
  return text;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The burst queued at the main window as one engine message a character; the
// time until the pane shows it, the longest single dispatch, and the time from
// the last engine message taken from the queue until the text is shown.
void TimeBurst(CMainFrame& frame, CRcvEdit& receive, const char* label) {
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  std::vector<double> totals, longests, shown, cpu;
  int station = 0;
  for (int run = 0; run < kRuns; ++run) {
    receive.Clear();
    DrainMessages();
    const std::string text = Traffic(kBurstCharacters, station);
    for (const char c : text) PostMessageA(frame.m_hWnd, engineMessage, 0x8003, static_cast<unsigned char>(c));
    const double start = Seconds();
    const double startCpu = ThreadSeconds();
    double longest = 0.0;
    double lastEngineMessage = start;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const double before = Seconds();
      if (msg.message == engineMessage) lastEngineMessage = before;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      longest = std::max(longest, Seconds() - before);
    }
    UpdateWindow(frame.m_hWnd);
    const double end = Seconds();
    totals.push_back((end - start) * 1e3);
    cpu.push_back((ThreadSeconds() - startCpu) * 1e3);
    longests.push_back(longest * 1e3);
    shown.push_back((end - lastEngineMessage) * 1e3);
  }
  std::printf("%-40s %12.1f %12.1f %12.1f %12.1f %12.1f\n", label, *std::min_element(totals.begin(), totals.end()),
              Median(totals), Median(longests), Median(shown), Median(cpu));
}

// Characters arriving one at a time into a pane already holding the burst:
// the time spent showing each, and what that costs of one core at 50 a second.
void TimeArriving(CRcvEdit& receive, const char* label) {
  int station = 0;
  const std::string text = Traffic(kArrivingCharacters, station);
  std::vector<double> perCharacter, cpuPerCharacter;
  for (int run = 0; run < kRuns; ++run) {
    const double start = Seconds();
    const double startCpu = ThreadSeconds();
    for (const char& c : text) receive.AppendAll(std::string_view(&c, 1));
    perCharacter.push_back((Seconds() - start) / kArrivingCharacters);
    cpuPerCharacter.push_back((ThreadSeconds() - startCpu) / kArrivingCharacters);
    DrainMessages();
  }
  const double seconds = Median(perCharacter);
  const double cpuSeconds = Median(cpuPerCharacter);
  std::printf("%-40s %12.1f %12.1f %12.3f\n", label, seconds * 1e6, cpuSeconds * 1e6,
              cpuSeconds * kCharactersPerSecond * 100.0);
}

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A window that takes the engine's messages in place of the engine.
HWND MakeEngineSink() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SinkProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvenCallMarksTimingEngine";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

int main() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string work = std::string(folder) + "korven_call_marks_timing";
  CreateDirectoryA(work.c_str(), nullptr);
  SetCurrentDirectoryA(work.c_str());
  WriteJournal();

  CTesselApp app;
  app.m_exeName = "KorvenCallMarksTiming";
  app.m_nCmdShow = SW_SHOWNORMAL;
  app.RegisterDocTemplate();
  if (!app.OnFileNew()) {
    std::fprintf(stderr, "the main window could not be built\n");
    return 1;
  }
  auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  auto* document = static_cast<CTesselDoc*>(app.DocTemplate()->GetDocument());
  if (!frame || !document || !document->m_pRcvEdit || !document->m_pConsole) return 1;
  CRcvEdit& receive = *document->m_pRcvEdit;
  CWorkedBeforeFlag& flag = document->m_pConsole->WorkedBefore();
  document->m_pFields[CTesselDoc::kCtlFreq]->SetText("14085");
  const double deadline = Seconds() + 30.0;
  while (!(flag.Index() && flag.Index()->Stations() == 2 * kStations / 3) && Seconds() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    DrainMessages();
  }
  if (!flag.Index() || flag.Index()->Stations() != 2 * kStations / 3) {
    std::fprintf(stderr, "the worked-before index did not load\n");
    return 1;
  }
  HWND sink = MakeEngineSink();
  frame->Engine().OnEngineMessage(0x8000, reinterpret_cast<LPARAM>(sink), *frame);
  DrainMessages();

  std::printf("%-40s %12s %12s %12s %12s %12s\n", "37,000 queued characters, call every 20", "best (ms)",
              "median (ms)", "longest (ms)", "shown (ms)", "cpu (ms)");
  receive.SetCallMarkSource(nullptr);
  TimeBurst(*frame, receive, "without marks");
  receive.SetCallMarkSource(std::make_unique<ReceivedCallMarks>(*document));
  TimeBurst(*frame, receive, "with marks");

  std::printf("%-40s %12s %12s %12s\n", "one character at a time, pane full", "us/char", "cpu us/char",
              "% core @50/s");
  receive.SetCallMarkSource(nullptr);
  TimeArriving(receive, "without marks");
  receive.SetCallMarkSource(std::make_unique<ReceivedCallMarks>(*document));
  TimeArriving(receive, "with marks");

  DestroyWindow(frame->m_hWnd);
  DrainMessages();
  DestroyWindow(sink);
  return 0;
}
