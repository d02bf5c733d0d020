#include "shell/level_control.h"

#include "shell/audio_levels.h"

namespace level_control {

namespace {
constexpr UINT kHighestFailure = 31;
}  // namespace

UINT LaunchShown(const char* commandLine) {
  return WinExec(commandLine, SW_SHOW);
}

void LaunchLevelControl(const std::string& commandLine, bool recording, ProgramLauncher launch) {
  if (launch(commandLine.c_str()) > kHighestFailure) return;
  launch(audio_levels::SoundSettingsCommand(recording).c_str());
}

}  // namespace level_control
