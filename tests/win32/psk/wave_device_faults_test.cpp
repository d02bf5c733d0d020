// The wave device over a driver the test plays: overflow, underflow, the
// two-second waits, and the paused start of the output.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fake_wave_driver.h"
#include "psk/wave_device_win32.h"
#include "signal_thread_fixture.h"

namespace {

using psk_test::FakeWaveDriver;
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

TEST_F(WaveDeviceFaults, AReadGivesUpAfterTwoSecondsOfASilentDriver) {
  ASSERT_EQ(m_device.OpenInput(SoundCardFormat(), kFrames), 0);
  EXPECT_EQ(m_device.Read(m_block), -1);
  EXPECT_EQ(m_device.ErrorCode(), 113);
  EXPECT_FALSE(m_device.InputOpen());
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

TEST_F(WaveDeviceFaults, AWriteWithAllBuffersQueuedGivesUpAfterTwoSeconds) {
  ASSERT_EQ(m_device.OpenOutput(SoundCardFormat(), kFrames), 0);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  ASSERT_EQ(m_device.Write(m_block), kFrames);
  EXPECT_EQ(m_device.Write(m_block), -1);
  EXPECT_EQ(m_device.ErrorCode(), 116);
  EXPECT_FALSE(m_device.OutputOpen());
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

}  // namespace
