#pragma once

// The control and command ids the end-to-end sessions reach KORVEN's windows
// by, written out as the program numbers them.

#include <windows.h>

namespace e2e::control {

// panes and QSO fields
inline constexpr int kReceivePane = 1002;
inline constexpr int kTransmitPane = 1003;
inline constexpr int kCallField = 1004;
inline constexpr int kNameField = 1065;
inline constexpr int kFreqField = 1069;
// console buttons
inline constexpr int kMacroF4 = 1022;
inline constexpr int kMacroF5 = 1024;
inline constexpr int kLogQso = 1064;
inline constexpr int kClearQso = 1071;
// dialogs
inline constexpr int kMacroTitleEdit = 1038;
inline constexpr int kMacroTextEdit = 1039;
inline constexpr int kCallSignEdit = 1040;
// commands
inline constexpr UINT kGeneralSetup = 32784;
inline constexpr UINT kTransmitRequest = 2025;

}  // namespace e2e::control
