// The wave device where Wine has no sound device: the codes of a failed
// open and of reads and writes on a closed device.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "psk/runtime/wave_device_win32.h"
#include "psk/runtime/wave_error_text.h"
#include "signal_thread_fixture.h"

namespace {

using psk_test::SoundCardFormat;

TEST(WaveDevice, ReadAndWriteOnAClosedDeviceFailWithTheirCodes) {
  CWaveDevice device;
  std::vector<double> block(4096);
  EXPECT_EQ(device.Read(block), -1);
  EXPECT_EQ(device.ErrorCode(), 111);
  EXPECT_EQ(wave_error::Text(device.ErrorCode()), "Tried to read and soundcard is not open");
  EXPECT_EQ(device.Write(block), -1);
  EXPECT_EQ(device.ErrorCode(), 114);
  EXPECT_EQ(wave_error::Text(device.ErrorCode()), "Tried to write and soundcard is not open");
}

TEST(WaveDevice, WithoutASoundDeviceBothOpensReportBadDeviceAndLeaveItClosed) {
  CWaveDevice device;
  EXPECT_EQ(device.OpenInput(SoundCardFormat(), 4096), 2);
  EXPECT_EQ(device.ErrorCode(), 2);
  EXPECT_FALSE(device.InputOpen());
  EXPECT_EQ(device.OpenOutput(SoundCardFormat(), 4096), 2);
  EXPECT_FALSE(device.OutputOpen());
  EXPECT_EQ(wave_error::Text(2), "Bad Device ID\nIs Soundcard Present?");
  // Closing again after a failed open touches nothing.
  device.CloseInput();
  device.CloseOutput();
  std::vector<double> block(4096);
  EXPECT_EQ(device.Read(block), -1);
  EXPECT_EQ(device.ErrorCode(), 111);
}

}  // namespace
