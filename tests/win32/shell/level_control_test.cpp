#include "shell/level_control.h"

#include "framework/resource_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the command lines and plays a system with or without SndVol32.exe.
std::vector<std::string> g_started;
bool g_volumeControlExists = true;

UINT RecordingLauncher(const char* commandLine) {
  g_started.push_back(commandLine);
  const bool volumeControl = std::string(commandLine).rfind("SndVol32.exe", 0) == 0;
  return volumeControl && !g_volumeControlExists ? ERROR_FILE_NOT_FOUND : 33;
}

struct Case {
  const char* commandLine;
  bool recording;
  bool volumeControlExists;
  std::vector<std::string> started;
};

TEST(LevelControl, VolumeControlOrTheSystemSoundSettings) {
  const Case cases[] = {
      {"SndVol32.exe -R -D 3", true, true, {"SndVol32.exe -R -D 3"}},
      {"SndVol32.exe -D 0", false, true, {"SndVol32.exe -D 0"}},
      {"SndVol32.exe -R -D 3", true, false, {"SndVol32.exe -R -D 3", "control.exe mmsys.cpl,,1"}},
      {"SndVol32.exe -D 15", false, false, {"SndVol32.exe -D 15", "control.exe mmsys.cpl,,0"}},
  };
  for (const Case& c : cases) {
    g_started.clear();
    g_volumeControlExists = c.volumeControlExists;
    level_control::LaunchLevelControl(c.commandLine, c.recording, RecordingLauncher);
    EXPECT_EQ(g_started, c.started) << c.commandLine << " exists " << c.volumeControlExists;
  }
}

TEST(LevelControl, WinExecOfAMissingProgramCountsAsFailure) {
  EXPECT_LE(level_control::LaunchShown("korven-no-such-program-here.exe -R -D 0"), 31u);
}

TEST(LevelControl, SignalinkNoticeText) {
  EXPECT_EQ(LoadResString(4),
            "The Signalink USB device does not have any software controls for RX (receive). \n"
            "You must adjust the RX Potentiometer on the device itself. ");
}

}  // namespace
