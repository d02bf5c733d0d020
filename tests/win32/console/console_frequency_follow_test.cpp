// The status timer follows the receive frequency the signal thread's
// frequency steering moves, without ever undoing one of its steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "console_fixture.h"
#include "psk/runtime/signal_thread_win32.h"

namespace {

using consoletest::ConsoleTest;

class FrequencyFollow : public ConsoleTest {};

TEST_F(FrequencyFollow, TheStatusTimerNeverUndoesAStepOfTheSignalThread) {
  Console().SignalThread()->Stop();  // the test plays the signal thread
  CTesselDoc& doc = *m_doc;
  std::atomic<bool> done{false};
  std::atomic<long long> steps{0};
  std::atomic<int> undone{0};
  // Steps between 1000 and 1001 Hz under the document's lock, as fast as the
  // lock comes free, and sees whether its last step is still there.
  std::thread steering([&] {
    int expected = -1;
    while (!done) {
      if (!TryEnterCriticalSection(&doc.m_lock)) continue;
      int& frequency = doc.m_pSettings->receiveFrequency;
      if (expected != -1 && frequency != expected) ++undone;
      frequency = frequency == 1000 ? 1001 : 1000;
      expected = frequency;
      ++steps;
      LeaveCriticalSection(&doc.m_lock);
      SwitchToThread();  // the timer gets its turn at the lock on a busy machine too
    }
  });
  // At least 5000 ticks, and on as long as the steering has not yet had 1000
  // steps between them (a loaded machine gives the thread few turns).
  constexpr int kTicks = 5000;
  constexpr long long kSteps = 1000;
  constexpr ULONGLONG kMostMs = 30000;
  const ULONGLONG deadline = GetTickCount64() + kMostMs;
  for (int tick = 0; tick < kTicks || (steps <= kSteps && GetTickCount64() < deadline); ++tick)
    SendMessageA(Console().m_hWnd, WM_TIMER, 1, 0);
  done = true;
  steering.join();
  EXPECT_GT(steps, kSteps);
  EXPECT_EQ(undone, 0);
}

}  // namespace
