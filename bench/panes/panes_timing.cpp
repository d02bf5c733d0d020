// Timing of the receive and transmit panes on the real main window: the
// cost of showing one received character while the receive pane already
// holds 10 kB, 1 MB and 5 MB, and of one character pump run over 2,000
// characters, and of showing 37,000 received characters that wait in the
// main window's queue as engine messages (one character each, as the engine
// sends them). Prints a table; run it under Wine or on Windows.
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/win32_timing.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "resource.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"

namespace {

using benchtiming::Seconds;
using benchtiming::DrainMessages;

constexpr int kRuns = 7;
constexpr int kCharactersPerRun = 300;
constexpr size_t kLineLength = 62;
constexpr size_t kPumpCharacters = 2000;
const size_t kHeldSizes[] = {10 * 1000, 1000 * 1000, 5 * 1000 * 1000};

// Lines of contest-like text with a line break after each.
std::string Traffic(size_t size) {
  std::string text;
  text.reserve(size + kLineLength + 2);
  int serial = 0;
  while (text.size() < size) {
    std::string line = "CQ TEST DE K1ABC 5NN " + std::to_string(serial++) + " ";
    while (line.size() < kLineLength) line += static_cast<char>('A' + line.size() % 26);
    text += line + "\r\n";
  }
  return text;
}

struct Figures {
  double best;
  double median;
};

Figures Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples.front(), samples[samples.size() / 2]};
}

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A window that takes the engine's messages in place of the engine.
HWND MakeEngineSink() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SinkProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvenPanesTimingEngine";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}

void TimeReceive(CRcvEdit& receive) {
  std::printf("%-34s %14s %14s\n", "receive pane: one character shown", "best (us)", "median (us)");
  std::string arriving;
  for (int i = 0; i < kCharactersPerRun; ++i) arriving += (i % kLineLength == kLineLength - 1) ? '\r' : 'x';
  for (const size_t held : kHeldSizes) {
    receive.Clear();
    const std::string earlier = Traffic(held);
    SendMessageA(receive.m_hWnd, EM_SETSEL, 0, 0);
    SendMessageA(receive.m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(earlier.c_str()));
    receive.AppendAll("\r");
    DrainMessages();
    std::vector<double> perCharacter;
    for (int run = 0; run < kRuns; ++run) {
      const double start = Seconds();
      // Characters arriving one message at a time.
      for (const char& c : arriving) receive.AppendAll(std::string_view(&c, 1));
      perCharacter.push_back((Seconds() - start) / kCharactersPerRun * 1e6);
      DrainMessages();
    }
    const Figures figures = Summarise(perCharacter);
    char label[64];
    std::snprintf(label, sizeof label, "holding %zu bytes", held);
    std::printf("%-34s %14.1f %14.1f\n", label, figures.best, figures.median);
  }
}

// The engine's characters posted to the main window all at once, as they
// queue up behind a stall; the time until the receive pane shows them all,
// and the longest single dispatch meanwhile (how long a click would wait).
void TimeQueuedBurst(CMainFrame& frame, CRcvEdit& receive, int burstCharacters) {
  receive.Clear();
  DrainMessages();
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  int posted = 0;
  for (int i = 0; i < burstCharacters; ++i) {
    const char c = (i % kLineLength == kLineLength - 1) ? '\r' : static_cast<char>('A' + i % 26);
    posted += PostMessageA(frame.m_hWnd, engineMessage, 0x8003, static_cast<unsigned char>(c)) ? 1 : 0;
  }
  const double start = Seconds();
  double longest = 0.0;
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    const double before = Seconds();
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    longest = std::max(longest, Seconds() - before);
  }
  const double total = Seconds() - start;
  const size_t shown = receive.AllText().size();
  std::printf("%-34s %14s %14s\n", "receive pane: queued burst", "total (ms)", "longest (ms)");
  char label[64];
  std::snprintf(label, sizeof label, "%d posted, %zu bytes shown", posted, shown);
  std::printf("%-34s %14.1f %14.1f\n", label, total * 1e3, longest * 1e3);
}

void TimePump(CXmitEdit& transmit) {
  const std::string text = Traffic(kPumpCharacters).substr(0, kPumpCharacters);
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    transmit.Clear();
    SendMessageA(transmit.m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    DrainMessages();
    const double start = Seconds();
    SendMessageA(transmit.m_hWnd, WM_XMIT_REQUEST, 0, 0);
    runs.push_back((Seconds() - start) * 1e3);
    DrainMessages();  // the engine sink's queue
  }
  const Figures figures = Summarise(runs);
  std::printf("%-34s %14s %14s\n", "transmit pane: one pump run", "best (ms)", "median (ms)");
  char label[64];
  std::snprintf(label, sizeof label, "%zu characters handed over", kPumpCharacters);
  std::printf("%-34s %14.2f %14.2f\n", label, figures.best, figures.median);
}

}  // namespace

int main(int argc, char** argv) {
  // Optional: "burst N" times only the queued burst, of N characters.
  const bool burstOnly = argc == 3 && std::string(argv[1]) == "burst";
  const int burstCharacters = burstOnly ? std::atoi(argv[2]) : 37000;
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string work = std::string(folder) + "korven_panes_timing";
  CreateDirectoryA(work.c_str(), nullptr);
  SetCurrentDirectoryA(work.c_str());

  CTesselApp app;
  app.m_exeName = "KorvenPanesTiming";
  app.m_nCmdShow = SW_SHOWNORMAL;
  app.RegisterDocTemplate();
  if (!app.OnFileNew()) {
    std::fprintf(stderr, "the main window could not be built\n");
    return 1;
  }
  auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  auto* document = static_cast<CTesselDoc*>(app.DocTemplate()->GetDocument());
  if (!frame || !document || !document->m_pRcvEdit || !document->m_pXmitEdit) return 1;
  HWND sink = MakeEngineSink();
  frame->Engine().OnEngineMessage(0x8000, reinterpret_cast<LPARAM>(sink), *frame);
  DrainMessages();

  // The burst first, on a fresh pane: clearing megabytes of text is slow.
  TimeQueuedBurst(*frame, *document->m_pRcvEdit, burstCharacters);
  if (!burstOnly) {
    TimeReceive(*document->m_pRcvEdit);
    TimePump(*document->m_pXmitEdit);
  }

  DestroyWindow(frame->m_hWnd);
  DrainMessages();
  DestroyWindow(sink);
  return 0;
}
