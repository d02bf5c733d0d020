/*
 * Measures how long two intervals stay busy and turns that into a percentage of a period. Each
 * Begin stamps the clock, and the matching End folds the elapsed ticks into a running average;
 * Load adds both averages and compares them with the period.
 */
#include "psk/runtime/cpu_meter.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int kAverageShift = 2;  // a running average over about four intervals
constexpr int kMaxPercent = 100;

int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CpuMeter& CpuMeter::Process() {
  static CpuMeter meter(Clock{&SteadyNow, 1000000000});
  return meter;
}

void CpuMeter::Interval::Reset(int64_t now) {
  accumulator.store(0, std::memory_order_relaxed);
  average.store(0, std::memory_order_relaxed);
  start.store(now, std::memory_order_relaxed);
}

void CpuMeter::Interval::End(const Clock& clock) {
  const int64_t elapsed = clock.now() - start.load(std::memory_order_relaxed);
  // The accumulator settles at four times the average. With steady intervals of 100 ticks from
  // zero, the sums are 100 and 175 and the averages 25 and 43, climbing towards 100.
  const int64_t sum = accumulator.load(std::memory_order_relaxed) + elapsed -
                      average.load(std::memory_order_relaxed);
  accumulator.store(sum, std::memory_order_relaxed);
  average.store(sum >> kAverageShift, std::memory_order_relaxed);
}

void CpuMeter::Reset() {
  const int64_t now = m_clock.now();
  m_a.Reset(now);
  m_b.Reset(now);
}

int CpuMeter::Load(int64_t periodUs) const {
  if (periodUs <= 0 || m_clock.frequency <= 0) return 0;
  // Multiplying before dividing keeps the fraction that integer division by the frequency would
  // lose.
  const int64_t busyUs = AverageB() * kMicrosecondsPerSecond / m_clock.frequency +
                         AverageA() * kMicrosecondsPerSecond / m_clock.frequency;
  return static_cast<int>(busyUs * 100 / periodUs);
}

int CpuMeter::Percent(bool fastDemo) const {
  return std::clamp(Load(fastDemo ? kFastDemoPeriodUs : kBlockPeriodUs), 0, kMaxPercent);
}
