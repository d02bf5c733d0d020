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
// How the signal engine that paces transmissions runs.
enum class Engine {
  kRunning,
  kSoundError,  // pacing in demo mode after a sound-card failure
  kStopped,     // ended on its own after a fatal error; the transmit pane paces itself
};

// " Receiving ", or "Transmitting " (" Transmitting " in demo mode). While
// the signal engine paces in demo mode after a sound-card failure (no audio
// and no push-to-talk reach the radio): " Receiving - Demo (sound error) ";
// after it ended on its own: " Receiving - PSK engine stopped ".
std::string TransmitState(int transmitState, bool demoMode, Engine engine = Engine::kRunning);
// " CPU = n% " with the load capped at 100.
std::string Cpu(int percent);

}  // namespace status_texts
