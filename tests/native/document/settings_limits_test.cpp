// How long a string and a face name in the settings file may be: strings
// keep 2047 bytes (a 2048-byte buffer with its terminator) and face names 31
// (the 32-byte LOGFONT face field with its terminator); longer ones are cut
// and the rest of the file is still read.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/settings_file.h"
#include "document/station_settings.h"

namespace {

StationSettings Defaults() {
  StationSettings settings;
  settings.ApplyDefaults();
  return settings;
}

// The default file with its call sign replaced.
std::string FileWithCallSign(const std::string& callSign) {
  StationSettings settings = Defaults();
  settings.callSign = callSign;
  return SerialiseSettings(settings);
}

TEST(SettingsLimits, StringsKeepUpTo2047Bytes) {
  struct Case {
    std::size_t written;
    std::size_t kept;
  };
  const Case cases[] = {{2046, 2046}, {2047, 2047}, {2048, 2047}, {5000, 2047}};
  for (const Case& c : cases) {
    StationSettings read;
    ASSERT_TRUE(ParseSettings(FileWithCallSign(std::string(c.written, 'C')), read)) << c.written;
    EXPECT_EQ(read.callSign, std::string(c.kept, 'C')) << c.written;
    EXPECT_EQ(read.engineViewMode, "") << c.written;  // the field after it is still read
  }
}

TEST(SettingsLimits, FaceNamesKeepUpTo31Bytes) {
  const std::string file = SerialiseSettings(Defaults());
  const std::size_t face = file.find("Arial");
  ASSERT_NE(face, std::string::npos);
  struct Case {
    std::size_t written;
    std::size_t kept;
  };
  const Case cases[] = {{30, 30}, {31, 31}, {32, 31}, {100, 31}};
  for (const Case& c : cases) {
    std::string edited = file;
    edited.replace(face, 5, std::string(c.written, 'F'));
    StationSettings read;
    ASSERT_TRUE(ParseSettings(edited, read)) << c.written;
    EXPECT_EQ(std::string(read.receiveFont.lfFaceName), std::string(c.kept, 'F')) << c.written;
    EXPECT_EQ(read.receiveFont.lfHeight, -10) << c.written;  // the numbers after it are still read
    EXPECT_EQ(std::string(read.transmitFont.lfFaceName), "Arial") << c.written;
  }
}

}  // namespace
