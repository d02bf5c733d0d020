#pragma once

#include <string>

// The command lines that start the engine in each look, and which look each
// main-window event asks for.
namespace engine {

inline constexpr char kFullPanel[] = "MMTTY.EXE -r";
inline constexpr char kDisplayOnly[] = "MMTTY.EXE -t";
inline constexpr char kFullPanelDocked[] = "MMTTY.EXE -r -d";
inline constexpr char kDisplayDocked[] = "MMTTY.EXE -t -d";
inline constexpr char kMinimised[] = "MMTTY.EXE -m";

enum class LaunchAction { kLaunchFullPanel, kLaunchDisplayOnly, kDockDisplay, kDockFullPanel, kNothing };

// How the engine is started for the stored view mode, at the first activation
// and when the main window is restored or maximised. An empty mode (nothing
// chosen yet) starts the full panel, so the operator is never left without an engine.
LaunchAction LaunchActionFor(const std::string& viewMode);

// Q-Dock: only the separate display docks as the display; any other look docks the full panel.
bool QDockDocksDisplay(const std::string& viewMode);

// Moving the main window undocks a docked engine: the separate look to start
// instead, or null when the engine is not docked.
const char* UndockedLookFor(const std::string& viewMode);

}  // namespace engine
