#pragma once

// Busy time of the signal-processing thread (interval A) and of the display
// thread (interval B), behind the main window's " CPU = %d%% " pane. Each
// thread writes only its own interval; the user interface reads both. Every
// figure is an atomic, so the three threads share nothing else.

#include <atomic>
#include <cstdint>

class CpuMeter {
 public:
  // A counter and its ticks per second; the process-wide meter uses a
  // monotonic high-resolution clock, tests a clock of their own.
  struct Clock {
    int64_t (*now)() = nullptr;
    int64_t frequency = 1;
  };

  // Block of 4096 samples at 11025 per second, in microseconds; and the
  // period the fast demo is measured against.
  static constexpr int64_t kBlockPeriodUs = 371519;
  static constexpr int64_t kFastDemoPeriodUs = 20000;

  explicit CpuMeter(Clock clock) : m_clock(clock) {}

  // The meter the signal and display threads and the status pane share.
  static CpuMeter& Process();

  // Zeroes both averages and restarts both intervals now.
  void Reset();

  void BeginA() { m_a.Begin(m_clock); }
  void EndA() { m_a.End(m_clock); }
  void BeginB() { m_b.Begin(m_clock); }
  void EndB() { m_b.End(m_clock); }

  // Busy percent of a period in microseconds (not clamped).
  int Load(int64_t periodUs) const;
  // The pane's figure: against the block period, or the fast demo's, at most 100.
  int Percent(bool fastDemo) const;

  int64_t AverageA() const { return m_a.average.load(std::memory_order_relaxed); }
  int64_t AverageB() const { return m_b.average.load(std::memory_order_relaxed); }

 private:
  // Start stamp, accumulator and running average of one interval. Only its
  // own thread writes it.
  struct Interval {
    std::atomic<int64_t> start{0};
    std::atomic<int64_t> accumulator{0};
    std::atomic<int64_t> average{0};
    void Reset(int64_t now);
    void Begin(const Clock& clock) { start.store(clock.now(), std::memory_order_relaxed); }
    void End(const Clock& clock);
  };

  Clock m_clock;
  Interval m_a;
  Interval m_b;
};
