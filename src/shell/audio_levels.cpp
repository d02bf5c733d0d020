#include "shell/audio_levels.h"

#include <cstdlib>

namespace audio_levels {

namespace {
constexpr int kDefaultDevice = -1;
constexpr int kHighestDevice = 15;
}  // namespace

int DeviceNumber(const std::string& iniValue) {
  return static_cast<int>(std::strtol(iniValue.c_str(), nullptr, 10));
}

RxAction RxLevelAction(int receiveDevice, std::optional<int> codecDevice) {
  if (receiveDevice == kDefaultDevice) return RxAction{"SndVol32.exe -R -D 0", false};
  if (receiveDevice < 0 || receiveDevice > kHighestDevice) return RxAction{};
  if (codecDevice && *codecDevice == receiveDevice) return RxAction{std::nullopt, true};
  return RxAction{"SndVol32.exe -R -D " + std::to_string(receiveDevice), false};
}

std::optional<std::string> TxLevelCommand(int transmitDevice) {
  if (transmitDevice == kDefaultDevice) return std::string("SndVol32.exe -D 0");
  if (transmitDevice < 0 || transmitDevice > kHighestDevice) return std::nullopt;
  return "SndVol32.exe -D " + std::to_string(transmitDevice);
}

std::string SoundSettingsCommand(bool recording) {
  return recording ? "control.exe mmsys.cpl,,1" : "control.exe mmsys.cpl,,0";
}

}  // namespace audio_levels
