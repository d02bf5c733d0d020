// The loop on its own worker thread, with a display thread and the test as
// the user interface, all touching the shared state as the program does.
// Built under ThreadSanitizer by scripts/test.sh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "native/psk/runtime/fake_signal_host.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/signal_loop.h"
#include "psk/runtime/signal_worker.h"

namespace {

using signal_test::FakeDocument;
using signal_test::FakeHost;
using ::testing::ElementsAre;

constexpr auto kPatience = std::chrono::seconds(120);  // a hang guard, not a speed check

// Waits for the condition while the worker runs blocks.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// A display thread as the program has: busy while it draws, idle while it
// waits for new samples, claiming the buffer as the program's display does;
// it takes the sync figures under the host's lock and zeroes the histogram,
// as the "Data Sync" view does.
class FakeDisplay {
 public:
  FakeDisplay(FakeDocument& doc, FakeHost& host) : m_doc(doc), m_host(host), m_thread([this] { Run(); }) {}
  ~FakeDisplay() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  void NewSamples() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_pending = true;
    }
    m_wake.notify_one();
  }
  int Frames() const { return m_frames.load(); }

 private:
  // Besides each handed-over block it redraws every few milliseconds, as
  // repaints of the form wake it, unordered with the signal thread's work.
  void Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    while (true) {
      m_doc.displayBusy = 0;
      m_wake.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_pending || m_quit; });
      if (m_doc.displayBusy.exchange(1) != 0 && !m_pending) {
        // The signal thread is filling the buffer: draw its block when it is in.
        m_wake.wait(lock, [this] { return m_pending || m_quit; });
      }
      if (m_quit) return;
      m_pending = false;
      CpuMeter::Process().BeginB();
      double sum = 0.0;
      for (double sample : m_doc.displaySamples) sum += sample;
      m_host.Lock();
      for (int& bin : m_doc.syncHistogram) {
        sum += bin;
        bin = 0;
      }
      for (double value : m_doc.syncHistory) sum += value;
      m_host.Unlock();
      m_sum = sum;
      CpuMeter::Process().EndB();
      m_frames.fetch_add(1);
    }
  }

  FakeDocument& m_doc;
  FakeHost& m_host;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_pending = false;
  bool m_quit = false;
  double m_sum = 0.0;
  std::atomic<int> m_frames{0};
  std::thread m_thread;
};

class DisplayHost : public FakeHost {
 public:
  FakeDisplay* display = nullptr;
  void SignalNewSamples() override {
    Log("display");
    if (display) display->NewSamples();
  }
};

TEST(SignalLoopThreads, TransmissionRequestsFollowTheTransmitStateAcrossThreads) {
  FakeDocument doc;
  doc.fastDemo = 1;
  DisplayHost host;
  FakeDisplay display(doc, host);
  host.display = &display;
  CpuMeter::Process().Reset();
  SignalLoop loop(doc.Shared(), host, CpuMeter::Process());
  SignalWorker worker(loop);
  ASSERT_TRUE(worker.Start());
  EXPECT_FALSE(worker.Start());  // one worker only

  int percent = 0;
  for (int round = 0; round < 3; ++round) {
    doc.transmitState = 1;
    const int target = host.Count("request") + 3;
    host.Lock();  // the operator changes the mode and the transmit frequency meanwhile
    doc.settings.pskMode = round % 2;
    doc.settings.lowerSideband = round % 2;
    doc.settings.transmitFrequency = 1500 + round;
    host.Unlock();
    ASSERT_TRUE(WaitFor([&] { return host.Count("request") >= target; }));
    doc.transmitState = 0;
    const int receiving = host.Count("pause 20") + 3;
    ASSERT_TRUE(WaitFor([&] { return host.Count("pause 20") >= receiving; }));
    host.Lock();
    doc.settings.displayTab = round % 4;
    doc.settings.receiveFrequency = 1000 + round;
    host.Unlock();
    percent = CpuMeter::Process().Percent(doc.fastDemo != 0);
  }
  worker.Stop();
  EXPECT_FALSE(worker.Running());
  EXPECT_GE(percent, 0);
  EXPECT_LE(percent, 100);

  // Every transmit block asked exactly once, just before its pause; no
  // receive block asked at all.
  const std::vector<std::string> events = host.EventsWithout("display");
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == "request") {
      ASSERT_LT(i + 1, events.size());
      EXPECT_EQ(events[i + 1], "pause 10") << "event " << i;
    }
    if (events[i] == "pause 10") {
      EXPECT_EQ(events[i - 1], "request") << "event " << i;
    }
  }
  EXPECT_GE(host.Count("pause 20"), 9);
  EXPECT_GE(display.Frames(), 1);
  EXPECT_EQ(events.back(), "ptt off");
}

TEST(SignalLoopThreads, StopEndsTheWorkerAndANewStartBeginsAfresh) {
  FakeDocument doc;
  FakeHost host;
  host.displayBusy = &doc.displayBusy;
  SignalLoop loop(doc.Shared(), host, CpuMeter::Process());
  SignalWorker worker(loop);
  for (int start = 1; start <= 3; ++start) {
    const int pauses = host.Count("pause 350");
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitFor([&] { return host.Count("pause 350") > pauses; }));
    worker.Stop();
    EXPECT_FALSE(worker.Running());
    // Down as each receive loop starts, at the stop request and at the release.
    EXPECT_EQ(host.Count("ptt off"), 3 * start);
  }
  worker.Stop();  // nothing runs: nothing happens
}

// The transmitter must not wait for the sound already queued: the stop
// drops the line on the stopping thread while the worker is still inside a
// stuck driver's wait; the stop then cuts that wait short.
TEST(SignalLoopThreads, StopDropsTheLineOnTheStoppingThreadBeforeTheWorkerLeavesAStuckWait) {
  FakeDocument doc;
  doc.settings.demoMode = 0;
  doc.transmitState = 1;
  FakeHost host;
  host.displayBusy = &doc.displayBusy;
  host.script.stuck = true;
  std::mutex dropLock;
  std::vector<std::pair<std::thread::id, bool>> drops;  // thread, worker still waiting
  host.onPushToTalk = [&](bool on) {
    if (on) return;
    std::lock_guard<std::mutex> guard(dropLock);
    drops.emplace_back(std::this_thread::get_id(), host.Stuck());
  };
  SignalLoop loop(doc.Shared(), host, CpuMeter::Process());
  SignalWorker worker(loop);
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(WaitFor([&] { return host.Stuck(); }));
  ASSERT_EQ(host.Count("ptt on"), 1);
  worker.Stop();
  EXPECT_FALSE(worker.Running());

  std::lock_guard<std::mutex> guard(dropLock);
  ASSERT_EQ(drops.size(), 2u);  // the stop's, then the release's
  EXPECT_EQ(drops[0].first, std::this_thread::get_id());
  EXPECT_TRUE(drops[0].second);
  EXPECT_NE(drops[1].first, std::this_thread::get_id());
  EXPECT_FALSE(drops[1].second);
  EXPECT_THAT(host.EventsWithout("display"),
              ElementsAre("create", "open output 0", "ptt on", "request", "write", "ptt off", "ptt off"));
}

// Whenever the stop comes, even as a transmit loop is about to key the
// line, the line is never raised once the stop has been asked for.
TEST(SignalLoopThreads, NoStopLeavesTheLineToBeRaisedAgain) {
  FakeDocument doc;
  doc.settings.demoMode = 0;
  FakeHost host;
  host.displayBusy = &doc.displayBusy;
  SignalLoop loop(doc.Shared(), host, CpuMeter::Process());
  std::atomic<int> raisedAfterStop{0};
  host.onPushToTalk = [&](bool on) {
    if (on && loop.StopRequested()) raisedAfterStop.fetch_add(1);
  };
  // Every block switches between transmitting and receiving: each transmit
  // loop opens the output and keys the line afresh.
  host.afterBlock = [&] { doc.transmitState = 1 - doc.transmitState.load(); };
  SignalWorker worker(loop);
  for (int round = 0; round < 20; ++round) {
    const int raised = host.Count("ptt on");
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitFor([&] { return host.Count("ptt on") > raised + round % 3; }));
    worker.Stop();
  }
  EXPECT_EQ(raisedAfterStop.load(), 0);
  EXPECT_EQ(host.Events().back(), "ptt off");
}

TEST(SignalLoopThreads, AWorkerThatEndedOnItsOwnIsCollectedByTheNextStart) {
  FakeDocument doc;
  FakeHost host;
  host.displayBusy = &doc.displayBusy;
  SignalLoop loop(doc.Shared(), host, CpuMeter::Process());
  // The worker stops itself after its first block, as after a fatal error.
  host.afterBlock = [&] { loop.RequestStop(); };
  SignalWorker worker(loop);
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(WaitFor([&] { return !worker.Running(); }));
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(WaitFor([&] { return !worker.Running(); }));
  worker.Stop();
  EXPECT_EQ(host.Count("pause 350"), 2);
}

}  // namespace
