#include "shell/audio_levels.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioLevels, ReceiveMixerOrSignalinkNotice) {
  struct Case {
    int device;
    std::optional<int> codec;
    std::optional<std::string> command;
    bool notice;
  };
  const Case cases[] = {
      {2, 2, std::nullopt, true},  // the codec is MMTTY's receive device
      {2, 1, "SndVol32.exe -R -D 2", false},
      {0, 0, std::nullopt, true},
      {-1, 0, "SndVol32.exe -R -D 0", false},  // the default device, whatever device 0 is
      {3, std::nullopt, "SndVol32.exe -R -D 3", false},
      {15, std::nullopt, "SndVol32.exe -R -D 15", false},
      {16, std::nullopt, std::nullopt, false},
      {-2, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto action = audio_levels::RxLevelAction(c.device, c.codec);
    EXPECT_EQ(action.commandLine, c.command) << c.device;
    EXPECT_EQ(action.showNotice, c.notice) << c.device;
  }
}

TEST(AudioLevels, TransmitMixerIgnoresTheCodec) {
  EXPECT_EQ(audio_levels::TxLevelCommand(-1), "SndVol32.exe -D 0");
  EXPECT_EQ(audio_levels::TxLevelCommand(3), "SndVol32.exe -D 3");
  EXPECT_EQ(audio_levels::TxLevelCommand(16), std::nullopt);
  EXPECT_EQ(audio_levels::TxLevelCommand(-5), std::nullopt);
}

TEST(AudioLevels, EveryDeviceNumberFromMinusOneToSixteen) {
  EXPECT_EQ(audio_levels::RxLevelAction(-1, std::nullopt).commandLine, "SndVol32.exe -R -D 0");
  EXPECT_EQ(audio_levels::TxLevelCommand(-1), "SndVol32.exe -D 0");
  for (int n = 0; n <= 15; ++n) {
    EXPECT_EQ(audio_levels::RxLevelAction(n, std::nullopt).commandLine, "SndVol32.exe -R -D " + std::to_string(n));
    EXPECT_EQ(audio_levels::TxLevelCommand(n), "SndVol32.exe -D " + std::to_string(n));
  }
  EXPECT_EQ(audio_levels::RxLevelAction(16, std::nullopt).commandLine, std::nullopt);
  EXPECT_FALSE(audio_levels::RxLevelAction(16, 16).showNotice);
  EXPECT_EQ(audio_levels::TxLevelCommand(16), std::nullopt);
}

TEST(AudioLevels, SystemSoundSettingsPageForEachDirection) {
  EXPECT_EQ(audio_levels::SoundSettingsCommand(true), "control.exe mmsys.cpl,,1");
  EXPECT_EQ(audio_levels::SoundSettingsCommand(false), "control.exe mmsys.cpl,,0");
}

TEST(AudioLevels, DeviceNumbersReadAsDecimal) {
  EXPECT_EQ(audio_levels::DeviceNumber(""), 0);
  EXPECT_EQ(audio_levels::DeviceNumber("-1"), -1);
  EXPECT_EQ(audio_levels::DeviceNumber("12"), 12);
  EXPECT_EQ(audio_levels::DeviceNumber("x"), 0);
}

}  // namespace
