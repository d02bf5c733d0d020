#pragma once

#include <string>

// The command lines that start the engine in each look.
namespace engine {

inline constexpr char kFullPanel[] = "MMTTY.EXE -r";
inline constexpr char kDisplayOnly[] = "MMTTY.EXE -t";
inline constexpr char kFullPanelDocked[] = "MMTTY.EXE -r -d";
inline constexpr char kDisplayDocked[] = "MMTTY.EXE -t -d";
inline constexpr char kMinimised[] = "MMTTY.EXE -m";

enum class StartupAction { kLaunchFullPanel, kLaunchDisplayOnly, kDockDisplay, kDockFullPanel, kNothing };

// What the first activation does for the stored view mode (empty means the full panel).
StartupAction StartupActionFor(const std::string& viewMode);

}  // namespace engine
