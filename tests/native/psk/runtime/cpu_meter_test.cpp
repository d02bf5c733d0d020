/*
 * Drives CpuMeter with a hand-advanced clock, so each expected average and load percentage is
 * exact. The fixture's helpers wrap a tick advance in a Begin/End pair for one of the two
 * independent averages, A or B. Each test sets the shared clock before Reset, because Reset takes
 * its starting time from it.
 */
#include "psk/runtime/cpu_meter.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<int64_t> g_now{0};
int64_t FakeNow() { return g_now.load(); }

class CpuMeterTest : public ::testing::Test {
 protected:
  static constexpr int64_t kMicrosecondTicks = 1000000;
  static void IntervalA(CpuMeter& meter, int64_t ticks) {
    meter.BeginA();
    g_now += ticks;
    meter.EndA();
  }
  static void IntervalB(CpuMeter& meter, int64_t ticks) {
    meter.BeginB();
    g_now += ticks;
    meter.EndB();
  }
};

TEST_F(CpuMeterTest, AverageIsAQuarterOfTheAccumulatorAfterEachInterval) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, kMicrosecondTicks});
  g_now = 0;
  meter.Reset();
  IntervalA(meter, 371519);
  EXPECT_EQ(meter.AverageA(), 92879);
  EXPECT_EQ(meter.Load(371519), 24);
  IntervalA(meter, 371519);
  // The accumulator drops a quarter of itself before each new interval is added: 371519 - 92879 +
  // 371519 = 650159, and a quarter of that truncates to 162539.
  EXPECT_EQ(meter.AverageA(), 162539);
  EXPECT_EQ(meter.Load(371519), 43);
  EXPECT_EQ(meter.AverageB(), 0);
}

TEST_F(CpuMeterTest, LoadAddsTheDisplayThreadsAverage) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, kMicrosecondTicks});
  g_now = 0;
  meter.Reset();
  IntervalA(meter, 371519);
  IntervalA(meter, 371519);
  IntervalB(meter, 100000);
  EXPECT_EQ(meter.AverageB(), 25000);
  // Both averages count: 162539 + 25000 = 187539, about half of the block period.
  EXPECT_EQ(meter.Load(CpuMeter::kBlockPeriodUs), 50);
  EXPECT_EQ(meter.Percent(false), 50);
  // Against the fast demo's 20 ms the figure is far above 100 and clamps.
  EXPECT_EQ(meter.Load(CpuMeter::kFastDemoPeriodUs), 937);
  EXPECT_EQ(meter.Percent(true), 100);
}

TEST_F(CpuMeterTest, CounterTicksAreConvertedWithTheCounterFrequency) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, 3000000});
  g_now = 0;
  meter.Reset();
  IntervalA(meter, 300000);  // 100 ms
  // The average stays in raw ticks, 300000 / 4; only Load converts, here to 25000 us, which is 125
  // percent of 20000.
  EXPECT_EQ(meter.AverageA(), 75000);
  EXPECT_EQ(meter.Load(371519), 6);
  EXPECT_EQ(meter.Load(20000), 125);
}

TEST_F(CpuMeterTest, ResetZeroesAveragesAndRestartsBothIntervalsNow) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, kMicrosecondTicks});
  g_now = 0;
  meter.Reset();
  IntervalA(meter, 200000);
  IntervalB(meter, 200000);
  g_now = 500;
  meter.Reset();
  EXPECT_EQ(meter.AverageA(), 0);
  EXPECT_EQ(meter.AverageB(), 0);
  EXPECT_EQ(meter.Percent(false), 0);
  g_now = 1500;  // no Begin: the interval runs from the reset
  meter.EndA();
  meter.EndB();
  // 1500 - 500 = 1000 ticks since the reset, of which a quarter shows.
  EXPECT_EQ(meter.AverageA(), 250);
  EXPECT_EQ(meter.AverageB(), 250);
}

TEST_F(CpuMeterTest, SteadyIntervalsSettleOnTheirLength) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, kMicrosecondTicks});
  g_now = 0;
  meter.Reset();
  for (int i = 0; i < 100; ++i) IntervalA(meter, 40000);
  // The accumulator stops moving at 160000, where the quarter dropped equals the 40000 added.
  EXPECT_EQ(meter.AverageA(), 40000);
}

TEST_F(CpuMeterTest, AZeroPeriodOrFrequencyGivesNoFigure) {
  CpuMeter meter(CpuMeter::Clock{&FakeNow, 0});
  g_now = 0;
  meter.Reset();
  IntervalA(meter, 1000);
  EXPECT_EQ(meter.Load(371519), 0);
  CpuMeter other(CpuMeter::Clock{&FakeNow, kMicrosecondTicks});
  EXPECT_EQ(other.Load(0), 0);
}

}  // namespace
