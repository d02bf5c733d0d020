#pragma once

#include <optional>
#include <string>

// The volume-control command lines for MMTTY's sound devices.
namespace audio_levels {

inline constexpr char kCodecDeviceName[] = "USB Audio CODEC ";  // with its trailing blank
inline constexpr int kMaxInputDevices = 100;

struct RxAction {
  std::optional<std::string> commandLine;  // the mixer to start
  bool showNotice = false;                 // the codec has no receive control
};

// Device numbers as "Mmtty.ini" gives them (decimal; a missing value is 0).
int DeviceNumber(const std::string& iniValue);
// `codecDevice` is the number of the input device named like the Signalink's codec, if any.
RxAction RxLevelAction(int receiveDevice, std::optional<int> codecDevice);
std::optional<std::string> TxLevelCommand(int transmitDevice);
// The system's own sound settings, on the recording (Rx) or playback (Tx)
// page: opened instead where the volume control does not exist.
std::string SoundSettingsCommand(bool recording);

}  // namespace audio_levels
