// The wave device over a driver the test plays: overflow, underflow, the
// two-second waits, the paused start of the output, the buffers a reset
// hands back, and waits a stop cuts short.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "framework/gdi_handles.h"

#include "psk/runtime/wave_device_win32.h"
#include "signal_thread_fixture.h"
#include "support/fake_wave_driver.h"

namespace {

using testsupport::FakeWaveDriver;
using psk_test::SoundCardFormat;

constexpr int kFrames = 4096;

class WaveDeviceFaults : public testing::Test {
 protected:
  FakeWaveDriver m_driver;
  CWaveDevice m_device{m_driver.Api()};
  std::vector<double> m_block = std::vector<double>(kFrames);
};

TEST_F(WaveDeviceFaults, ReadsTakeTheFilledBuffersInTurnAndHandThemBack) {
  ASSERT_EQ(m_device.OpenInput(SoundCardFormat(), kFrames), 0);
  EXPECT_EQ(m_driver.InputQueued(), 3);
  ASSERT_TRUE(m_driver.FillInput(100));
  ASSERT_TRUE(m_driver.FillInput(-200));
  ASSERT_EQ(m_device.Read(m_block), kFrames);
  EXPECT_EQ(m_block.front(), 100.0);
  EXPECT_EQ(m_block.back(), 100.0);
  ASSERT_EQ(m_device.Read(m_block), kFrames);
  EXPECT_EQ(m_block.front(), -200.0);
  EXPECT_EQ(m_driver.InputQueued(), 3);
  m_device.CloseInput();
}

// The reader falls three buffers behind the driver: an overflow; two behind is not.
TEST_F(WaveDeviceFaults, AllThreeBuffersFilledBeforeOneIsReadIsAnOverflow) {
  struct Case {
    int filled;
    int result;
    int code;
  };
  for (const Case& c : {Case{2, kFrames, 0}, Case{3, -1, 112}}) {
    SCOPED_TRACE(c.filled);
    CWaveDevice device(m_driver.Api());
    ASSERT_EQ(device.OpenInput(SoundCardFormat(), kFrames), 0);
    for (int i = 0; i < c.filled; ++i) ASSERT_TRUE(m_driver.FillInput(1));
    EXPECT_EQ(device.Read(m_block), c.result);
    EXPECT_EQ(device.ErrorCode(), c.code);
    EXPECT_EQ(device.InputOpen(), c.code == 0);
    device.CloseInput();
  }
}

// The driver's reset hands the three recording buffers back through the
// callback; none of them counts as filled, and the reopened input takes the
// driver's buffers in turn from the first.
TEST_F(WaveDeviceFaults, AReadGivesUpAfterTwoSecondsOfASilentDriverAndTheReopenedInputReadsInTurn) {
  ASSERT_EQ(m_device.OpenInput(SoundCardFormat(), kFrames), 0);
  EXPECT_EQ(m_device.Read(m_block), -1);
  EXPECT_EQ(m_device.ErrorCode(), 113);
  EXPECT_FALSE(m_device.InputOpen());
  EXPECT_EQ(m_driver.ReturnedByReset(), 3);
  EXPECT_EQ(m_driver.InputQueued(), 0);
  EXPECT_FALSE(m_device.InputAnswered());

  ASSERT_EQ(m_device.OpenInput(SoundCardFormat(), kFrames), 0);
  EXPECT_EQ(m_driver.InputQueued(), 3);
  for (int16_t value : {7, 8, 9, 10}) {
    ASSERT_TRUE(m_driver.FillInput(value));
    ASSERT_EQ(m_device.Read(m_block), kFrames);
    EXPECT_EQ(m_block.front(), value);
  }
  EXPECT_TRUE(m_device.InputAnswered());
  m_device.CloseInput();
  EXPECT_EQ(m_driver.ReturnedByReset(), 6);
  EXPECT_EQ(m_driver.Refusals(), 0);
}

TEST_F(WaveDeviceFaults, PlayingStartsOnceTheSecondBufferIsQueued) {
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  EXPECT_TRUE(m_driver.OutputPaused());
  std::fill(m_block.begin(), m_block.end(), 1234.9);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_EQ(m_driver.OutputQueued(), 1);
  EXPECT_TRUE(m_driver.OutputPaused());
  EXPECT_EQ(m_driver.OutputRestarts(), 0);
  std::fill(m_block.begin(), m_block.end(), -50.5);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_EQ(m_driver.OutputQueued(), 2);
  EXPECT_FALSE(m_driver.OutputPaused());
  EXPECT_EQ(m_driver.OutputRestarts(), 1);
  ASSERT_EQ(m_driver.Played().size(), 2u);
  EXPECT_EQ(m_driver.Played()[0], 1234);  // truncated toward zero
  EXPECT_EQ(m_driver.Played()[1], -50);
  while (m_driver.FinishOutput()) {
  }
  m_device.Write({});
}

// Every queued buffer played before the next was written: an underflow;
// one still queued is not.
TEST_F(WaveDeviceFaults, EveryQueuedBufferPlayedOutIsAnUnderflow) {
  struct Case {
    int finished;
    int result;
    int code;
  };
  for (const Case& c : {Case{1, kFrames, 0}, Case{2, -1, 115}}) {
    SCOPED_TRACE(c.finished);
    CWaveDevice device(m_driver.Api());
    ASSERT_EQ(device.OpenOutput(SoundCardFormat(), kFrames), 0);
    ASSERT_EQ(device.Write(m_block), kFrames);
    ASSERT_EQ(device.Write(m_block), kFrames);
    for (int i = 0; i < c.finished; ++i) ASSERT_TRUE(m_driver.FinishOutput());
    EXPECT_EQ(device.Write(m_block), c.result);
    EXPECT_EQ(device.ErrorCode(), c.code);
    EXPECT_EQ(device.OutputOpen(), c.code == 0);
    while (m_driver.FinishOutput()) {
    }
    device.CloseOutput();
  }
}

// The reset takes the three queued buffers back unplayed; they do not count
// as played, and the reopened output starts paused again from buffer 0.
TEST_F(WaveDeviceFaults, AWriteWithAllBuffersQueuedGivesUpAfterTwoSecondsAndTheReopenedOutputStartsAfresh) {
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_EQ(m_device.Write(m_block), -1);
  EXPECT_EQ(m_device.ErrorCode(), 116);
  EXPECT_FALSE(m_device.OutputOpen());
  EXPECT_EQ(m_driver.ReturnedByReset(), 3);
  EXPECT_EQ(m_driver.OutputQueued(), 0);
  EXPECT_FALSE(m_device.OutputAnswered());

  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  EXPECT_EQ(m_device.ErrorCode(), 0);
  EXPECT_TRUE(m_driver.OutputPaused());
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_TRUE(m_driver.OutputPaused());
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_FALSE(m_driver.OutputPaused());
  ASSERT_TRUE(m_driver.FinishOutput());
  EXPECT_TRUE(m_device.OutputAnswered());
  ASSERT_TRUE(m_driver.FinishOutput());
  m_device.CloseOutput();
  EXPECT_EQ(m_device.ErrorCode(), 0);
  EXPECT_EQ(m_driver.ReturnedByReset(), 3);
  EXPECT_EQ(m_driver.Refusals(), 0);
}

TEST_F(WaveDeviceFaults, ABufferPlayedWhileTheWriterWaitsLetsItGoOn) {
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  std::thread driver([this] {
    while (m_driver.OutputQueued() < 3) std::this_thread::yield();
    m_driver.FinishOutput();
  });
  EXPECT_EQ(m_device.Write(m_block), kFrames);
  driver.join();
  EXPECT_EQ(m_device.ErrorCode(), 0);
  while (m_driver.FinishOutput()) {
  }
  m_device.Write({});
}

// A sound card playing in real time: the writer waits for each buffer in
// turn, and the close plays out what is queued before it lets go.
TEST_F(WaveDeviceFaults, ADriverPlayingInRealTimeTakesEveryBlockAndTheClosePlaysItOut) {
  m_driver.PlayInRealTime(std::chrono::milliseconds(20));
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  for (int16_t block = 1; block <= 6; ++block) {
    std::fill(m_block.begin(), m_block.end(), block);
    ASSERT_EQ(m_device.Write(m_block), kFrames) << block;
  }
  EXPECT_TRUE(m_device.OutputAnswered());
  m_device.CloseOutput();
  EXPECT_EQ(m_device.ErrorCode(), 0);
  EXPECT_EQ(m_driver.OutputQueued(), 0);
  EXPECT_EQ(m_driver.ReturnedByReset(), 0);  // all of it played
  EXPECT_EQ(m_driver.Played(), (std::deque<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m_driver.Refusals(), 0);
}

// A stop cuts the writer's wait for a stuck driver short: the write fails
// as on a time-out and the queued sound is taken back unplayed.
TEST_F(WaveDeviceFaults, AStopCutsAWriteWaitingForAStuckDriverShort) {
  KernelHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  m_device.SetStopEvent(stop.Get());
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  std::thread stopper([&] {
    while (m_driver.OutputQueued() < 3) std::this_thread::yield();
    SetEvent(stop.Get());
  });
  EXPECT_EQ(m_device.Write(m_block), -1);
  stopper.join();
  EXPECT_FALSE(m_device.OutputOpen());
  EXPECT_EQ(m_driver.ReturnedByReset(), 3);
  EXPECT_EQ(m_driver.Refusals(), 0);
}

// After a stop the close does not wait for the queued sound: with a stuck
// driver it would time out and record code 116.
TEST_F(WaveDeviceFaults, AfterAStopTheCloseTakesTheQueuedSoundBackWithoutWaiting) {
  KernelHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  m_device.SetStopEvent(stop.Get());
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  ASSERT_EQ(m_device.Write(std::span<const double>(m_block).first(100)), 100);  // a part-filled buffer
  SetEvent(stop.Get());
  m_device.CloseOutput();
  EXPECT_EQ(m_device.ErrorCode(), 0);
  EXPECT_EQ(m_driver.ReturnedByReset(), 2);
  EXPECT_EQ(m_driver.Refusals(), 0);
}

}  // namespace
