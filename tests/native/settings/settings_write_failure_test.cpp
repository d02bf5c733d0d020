// When the finished settings file cannot take the place of the old one, the
// write reports failure, the old file stays as it was and no temporary file
// is left beside it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/settings_file.h"
#include "document/station_settings.h"

namespace {

namespace fs = std::filesystem;

class SettingsWriteFailure : public testing::Test {
 protected:
  SettingsWriteFailure() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_folder = fs::temp_directory_path() /
               ("korven-settings-failure-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(m_folder);
    m_settings.ApplyDefaults();
  }
  ~SettingsWriteFailure() override {
    std::error_code ignored;
    fs::permissions(Target(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
  }

  std::string Target() const { return (m_folder / kSettingsFileName).string(); }
  std::string Temporary() const { return Target() + ".new"; }

  static std::string Bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void PutOldFile() {
    std::ofstream out(Target(), std::ios::binary);
    out << kOld;
  }
  // Only the target (file or folder) is left in the folder.
  void ExpectNothingElseLeft() const {
    EXPECT_FALSE(fs::exists(Temporary()));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
      (void)entry;
      ++entries;
    }
    EXPECT_EQ(entries, 1);
  }

  static constexpr char kOld[] = "old settings\r\n";
  fs::path m_folder;
  StationSettings m_settings;
};

TEST_F(SettingsWriteFailure, TargetIsAnEmptyFolder) {
  fs::create_directory(Target());
  EXPECT_FALSE(WriteSettingsFile(Target(), m_settings));
  EXPECT_TRUE(fs::is_directory(Target()));
  ExpectNothingElseLeft();
}

TEST_F(SettingsWriteFailure, TargetIsAFolderWithFilesInIt) {
  fs::create_directory(Target());
  std::ofstream(Target() + "/inside.txt") << "kept";
  EXPECT_FALSE(WriteSettingsFile(Target(), m_settings));
  EXPECT_TRUE(fs::is_directory(Target()));
  EXPECT_EQ(Bytes(Target() + "/inside.txt"), "kept");
  ExpectNothingElseLeft();
}

TEST_F(SettingsWriteFailure, SuccessAfterAFailureLeavesOnlyTheNewFile) {
  fs::create_directory(Target());
  EXPECT_FALSE(WriteSettingsFile(Target(), m_settings));
  fs::remove(Target());
  EXPECT_TRUE(WriteSettingsFile(Target(), m_settings));
  EXPECT_EQ(Bytes(Target()), SerialiseSettings(m_settings));
  ExpectNothingElseLeft();
}

// A read-only settings file is the operator's wish to keep it as it is.
TEST_F(SettingsWriteFailure, TargetIsReadOnly) {
  PutOldFile();
  fs::permissions(Target(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(WriteSettingsFile(Target(), m_settings));
  EXPECT_EQ(Bytes(Target()), kOld);
  ExpectNothingElseLeft();
}

#ifdef _WIN32
// Windows refuses to replace a file another program holds open without
// delete sharing.
TEST_F(SettingsWriteFailure, TargetIsHeldOpen) {
  PutOldFile();
  std::ifstream held(Target(), std::ios::binary);
  ASSERT_TRUE(held.is_open());
  EXPECT_FALSE(WriteSettingsFile(Target(), m_settings));
  held.close();
  EXPECT_EQ(Bytes(Target()), kOld);
  ExpectNothingElseLeft();
}
#endif

}  // namespace
