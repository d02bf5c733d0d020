#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "default_settings_fixture.h"
#include "document/settings_file.h"
#include "document/station_settings.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = fs::temp_directory_path() /
             ("korven-settings-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

StationSettings Defaults() {
  StationSettings settings;
  settings.ApplyDefaults();
  return settings;
}

TEST(SettingsFileIo, DefaultsWriteTheDefaultFile) {
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
  EXPECT_FALSE(fs::exists(name + ".new"));
}

TEST(SettingsFileIo, FileReadsBackAndWritesBackByteForByte) {
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  StationSettings original = Defaults();
  original.callSign = "DL\xD8XY";
  original.macroTexts[5] = "line\r\nbreak\r\n";
  original.receiveFont.lfCharSet = 161;
  original.localTime = 1;
  ASSERT_TRUE(original.Write(name));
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
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  PutFile(name, std::string(10000, 'x'));
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
  EXPECT_FALSE(fs::exists(name + ".new"));
}

TEST(SettingsFileIo, WriteReplacesALeftOverNewFile) {
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  PutFile(name + ".new", "left over from an interrupted run");
  StationSettings settings = Defaults();
  ASSERT_TRUE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), DefaultSettingsFileBytes());
}

TEST(SettingsFileIo, FailedWriteLeavesTheOldFileIntact) {
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  const std::string old = "old settings";
  PutFile(name, old);
  fs::create_directory(name + ".new");  // the new file cannot be created
  StationSettings settings = Defaults();
  EXPECT_FALSE(settings.Write(name));
  EXPECT_EQ(FileBytes(name), old);
}

TEST(SettingsFileIo, WriteIntoAMissingFolderFails) {
  ScratchFolder folder;
  StationSettings settings = Defaults();
  EXPECT_FALSE(settings.Write(folder.File("missing/Settings.dat")));
}

TEST(SettingsFileIo, MissingFileDoesNotRead) {
  ScratchFolder folder;
  StationSettings settings;
  EXPECT_FALSE(settings.Read(folder.File(kSettingsFileName)));
}

TEST(SettingsFileIo, FileCutShortDoesNotRead) {
  ScratchFolder folder;
  const std::string name = folder.File(kSettingsFileName);
  const std::string bytes = DefaultSettingsFileBytes();
  PutFile(name, bytes.substr(0, bytes.find("<brag.txt>")));
  StationSettings settings;
  EXPECT_FALSE(settings.Read(name));
}

}  // namespace
