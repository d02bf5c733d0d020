// When the finished settings file cannot take the place of the old one, the
// write reports failure, the old file stays as it was and no temporary file
// is left beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/settings_file.h"
#include "document/station_settings.h"
#include "native/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

class SettingsWriteFailure : public testing::Test {
 protected:
  SettingsWriteFailure() { m_settings.ApplyDefaults(); }

  std::string Target() const { return m_folder.File(kSettingsFileName); }
  std::string Temporary() const { return Target() + ".new"; }

  static std::string Bytes(const std::string& name) { return nativetest::FileBytes(name); }
  void PutOldFile() { nativetest::PutFile(Target(), kOld); }
  // Only the target (file or folder) is left in the folder.
  void ExpectNothingElseLeft() const {
    EXPECT_FALSE(fs::exists(Temporary()));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
      (void)entry;
      ++entries;
    }
    EXPECT_EQ(entries, 1);
  }

  static constexpr char kOld[] = "old settings\r\n";
  nativetest::ScratchFolder m_folder{"korven-settings-failure"};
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
