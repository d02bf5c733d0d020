#pragma once

#include <windows.h>

#include <string>

// Starting the volume control for MMTTY's sound devices.
namespace level_control {

// Starts a program the way WinExec does; more than 31 means it started.
using ProgramLauncher = UINT (*)(const char* commandLine);
UINT LaunchShown(const char* commandLine);

// Starts the volume control with `commandLine`; where it cannot be started
// (SndVol32.exe is gone from current Windows), opens the system's sound
// settings on the recording (Rx) or playback (Tx) page instead.
void LaunchLevelControl(const std::string& commandLine, bool recording, ProgramLauncher launch = LaunchShown);

}  // namespace level_control
