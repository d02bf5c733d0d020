// Feeds arbitrary bytes to the settings-file reader. Whatever it reads must
// write out and read back to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/settings_file.h"
#include "document/station_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StationSettings settings;
  if (!ParseSettings(bytes, settings)) {
    settings.ApplyDefaults();
    return 0;
  }

  const std::string written = SerialiseSettings(settings);
  StationSettings reread;
  if (!ParseSettings(written, reread) || SerialiseSettings(reread) != written) {
    std::abort();
  }
  return 0;
}
