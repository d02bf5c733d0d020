#include "shell/status_texts.h"

#include <algorithm>

namespace status_texts {

namespace {
std::string Formatted(const char* format, const std::tm& time) {
  char text[64] = {};
  const size_t length = std::strftime(text, sizeof text, format, &time);
  return std::string(text, length);
}
}  // namespace

std::string Clock(const std::tm& time, bool localTime) {
  // The C runtimes differ on "%#d"; the unpadded numbers are built here.
  const std::string date = " " + std::to_string(time.tm_mday) + Formatted(" %b %Y     ", time);
  if (!localTime) return date + std::to_string(time.tm_hour) + Formatted(":%M:%S UTC ", time);
  const int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
  return date + std::to_string(hour12) + Formatted(":%M:%S %p ", time);
}

std::string TransmitState(int transmitState, bool demoMode, Engine engine) {
  const std::string state = transmitState == 0 ? " Receiving" : " Transmitting";
  if (engine == Engine::kStopped) return state + " - PSK engine stopped ";
  if (engine == Engine::kSoundError) return state + " - Demo (sound error) ";
  if (transmitState == 0) return " Receiving ";
  return demoMode ? " Transmitting " : "Transmitting ";
}

std::string Cpu(int percent) {
  return " CPU = " + std::to_string(std::clamp(percent, 0, 100)) + "% ";
}

}  // namespace status_texts
