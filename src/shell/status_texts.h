#pragma once

#include <ctime>
#include <string>

// The texts of the main window's status panes.
namespace status_texts {

inline constexpr char kSpacer[] = "                 ";  // seventeen blanks
inline constexpr char kCpuWidthSample[] = " CPU = 100% ";
inline constexpr int kBlockPeriodMicroseconds = 371519;
inline constexpr int kFastDemoPeriodMicroseconds = 20000;

// " 5 Mar 2026     14:07:09 UTC " (UTC) or " 5 Mar 2026     2:07:09 PM " (local
// time): day and hour without a leading zero, five blanks before the time.
std::string Clock(const std::tm& time, bool localTime);
// " Receiving ", or "Transmitting " (" Transmitting " in demo mode). While
// the signal engine paces in demo mode after a sound-card failure (no audio
// and no push-to-talk reach the radio): " Receiving - Demo (sound error) ".
std::string TransmitState(int transmitState, bool demoMode, bool soundError = false);
// " CPU = n% " with the load capped at 100.
std::string Cpu(int percent);

}  // namespace status_texts
