// Feeds arbitrary bytes to the settings-file reader. Every number it takes
// must lie in the range its users need, and whatever it reads must write out
// and read back to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/settings_file.h"
#include "document/station_settings.h"
#include "support/property.h"

namespace {

bool Within(int value, int lowest, int highest) {
  return value >= lowest && value <= highest;
}

// The ranges the console, the display and the signal engine rely on.
bool NumbersInRange(const StationSettings& s) {
  return Within(s.currentMacroSet, 0, 3) && Within(s.displayTab, 0, 3) && Within(s.tabViews[0].zoom, 1, 10) &&
         Within(s.tabViews[1].zoom, 1, 10) && Within(s.pskMode, 0, 2) && Within(s.pttPort, 0, 4) &&
         Within(s.receiveFrequency, 100, 2200) && Within(s.transmitFrequency, 100, 2200) &&
         Within(s.clockAdjust, -5000, 5000) && Within(s.squelchThreshold, 0, 100) && Within(s.demoSnr, 0, 800);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StationSettings settings;
  if (!ParseSettings(bytes, settings)) {
    settings.ApplyDefaults();
    KORVEN_REQUIRE(NumbersInRange(settings));
    return 0;
  }
  KORVEN_REQUIRE(NumbersInRange(settings));

  const std::string written = SerialiseSettings(settings);
  StationSettings reread;
  KORVEN_REQUIRE(ParseSettings(written, reread));
  KORVEN_REQUIRE(SerialiseSettings(reread) == written);
  KORVEN_REQUIRE(NumbersInRange(reread));
  return 0;
}
