// Saving the document (Save Rx Text) when the finished file cannot take the
// place of the old one: the save reports failure, the old file stays as it
// was and the temporary file beside it is gone.

#include "framework/document.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

class TextDocument : public CDocument {
 public:
  explicit TextDocument(std::string text) : m_text(std::move(text)) {}
  void Serialize(CArchive& archive) override { archive.Write(m_text.data(), m_text.size()); }

 private:
  std::string m_text;
};

// An owned handle to the target, opened the way another program might hold it.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD share)
      : m_handle(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr)) {}
  ~HeldFile() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_handle;
};

class DocumentSaveFailure : public testing::Test {
 protected:
  static constexpr char kOld[] = "old receive text\r\n";
  static constexpr char kNew[] = "new receive text\r\nsecond line";

  ~DocumentSaveFailure() override { SetFileAttributesA(Target().c_str(), FILE_ATTRIBUTE_NORMAL); }

  std::string Target() const { return m_folder.File("rx.txt"); }
  std::string Temporary() const { return Target() + ".saving"; }
  bool Save() { return m_document.OnSaveDocument(Target()); }

  // Only the target is left in the folder.
  void ExpectNothingElseLeft() const {
    EXPECT_FALSE(FileExists(Temporary()));
    int entries = 0;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((m_folder.Path() + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") ++entries;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_EQ(entries, 1);
  }

  testsupport::ScratchFolder m_folder;
  TextDocument m_document{kNew};
};

TEST_F(DocumentSaveFailure, SaveReplacesAnOldFile) {
  WriteWholeFile(Target(), kOld);
  EXPECT_TRUE(Save());
  EXPECT_EQ(ReadWholeFile(Target()), kNew);
  ExpectNothingElseLeft();
}

TEST_F(DocumentSaveFailure, TargetIsAFolder) {
  ASSERT_TRUE(CreateDirectoryA(Target().c_str(), nullptr));
  EXPECT_FALSE(Save());
  EXPECT_NE(GetFileAttributesA(Target().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  ExpectNothingElseLeft();
  RemoveDirectoryA(Target().c_str());
}

TEST_F(DocumentSaveFailure, TargetIsReadOnly) {
  WriteWholeFile(Target(), kOld);
  ASSERT_TRUE(SetFileAttributesA(Target().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadWholeFile(Target()), kOld);
  ExpectNothingElseLeft();
}

TEST_F(DocumentSaveFailure, TargetIsHeldOpenWithoutDeleteSharing) {
  WriteWholeFile(Target(), kOld);
  {
    HeldFile held(Target(), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.IsOpen());
    EXPECT_FALSE(Save());
  }
  EXPECT_EQ(ReadWholeFile(Target()), kOld);
  ExpectNothingElseLeft();
}

// A temporary file of the same name left over from an earlier failed run is
// not a reason to fail.
TEST_F(DocumentSaveFailure, LeftOverTemporaryFileIsReplaced) {
  WriteWholeFile(Temporary(), "left over");
  EXPECT_TRUE(Save());
  EXPECT_EQ(ReadWholeFile(Target()), kNew);
  ExpectNothingElseLeft();
}

}  // namespace
