/*
 * Runs StationSettings::Write and Read against real files in a scratch folder. The tests rest on
 * one scheme: Write first fills a file named like the target plus ".new", which then takes the
 * target's place. A success therefore leaves no ".new" behind, and a failure to create it leaves
 * the old settings whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "default_settings_fixture.h"
#include "document/settings_file.h"
#include "document/station_settings.h"
#include "native/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using nativetest::FileBytes;
using nativetest::PutFile;

StationSettings Defaults() {
  StationSettings settings;
  settings.ApplyDefaults();
  return settings;
}

TEST(SettingsFileIo, DefaultsWriteTheDefaultFile) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
  EXPECT_FALSE(fs::exists(name + ".new"));
}

TEST(SettingsFileIo, FileReadsBackAndWritesBackByteForByte) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  StationSettings original = Defaults();
  original.callSign = "DL\xD8XY";
  // Line breaks inside a text show up any newline translation: a file opened in text mode on
  // Windows would turn each \n into \r\n on writing and change the bytes.
  original.macroTexts[5] = "line\r\nbreak\r\n";
  original.receiveFont.lfCharSet = 161;
  original.localTime = 1;
  ASSERT_TRUE(original.Write(name));
  // Kept in memory because the second Write below goes to the same name.
  const std::string written = FileBytes(name);

  StationSettings read;
  ASSERT_TRUE(read.Read(name));
  EXPECT_EQ(read.callSign, "DL\xD8XY");
  EXPECT_EQ(read.macroTexts[5], "line\r\nbreak\r\n");
  EXPECT_EQ(read.receiveFont.lfCharSet, 161);
  EXPECT_EQ(read.localTime, 1);
  ASSERT_TRUE(read.Write(name));
  EXPECT_EQ(FileBytes(name), written);
}

TEST(SettingsFileIo, WriteReplacesAnExistingLongerFile) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  // Old bytes behind the end of the new settings would show that the file was overwritten in place
  // without being cut.
  PutFile(name, std::string(10000, 'x'));
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
  EXPECT_FALSE(fs::exists(name + ".new"));
}

TEST(SettingsFileIo, WriteReplacesALeftOverNewFile) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  PutFile(name + ".new", "left over from an interrupted run");
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
}

TEST(SettingsFileIo, FailedWriteLeavesTheOldFileIntact) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  const std::string old = "old settings";
  PutFile(name, old);
  // A folder cannot be opened as a file for writing, so Write fails before the target is touched.
  fs::create_directory(name + ".new");  // the new file cannot be created
  StationSettings settings = Defaults();
  EXPECT_FALSE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), old);
}

TEST(SettingsFileIo, WriteIntoAMissingFolderFails) {
  nativetest::ScratchFolder folder("korven-settings");
  StationSettings settings = Defaults();
  // Write does not create the folders on the way to its target.
  EXPECT_FALSE(settings.Write(folder.File("missing/Settings.dat")));
}

TEST(SettingsFileIo, MissingFileDoesNotRead) {
  nativetest::ScratchFolder folder("korven-settings");
  StationSettings settings;
  EXPECT_FALSE(settings.Read(folder.File(kSettingsFileName)));
}

TEST(SettingsFileIo, FileCutShortDoesNotRead) {
  nativetest::ScratchFolder folder("korven-settings");
  const std::string name = folder.File(kSettingsFileName);
  const std::string bytes = DefaultSettingsFileBytes();
  // Ends the file in the middle of the macro strings, so Read has to pass on the parser's failure
  // even though the file itself opens and reads.
  PutFile(name, bytes.substr(0, bytes.find("<brag.txt>")));
  StationSettings settings;
  EXPECT_FALSE(settings.Read(name));
}

}  // namespace
