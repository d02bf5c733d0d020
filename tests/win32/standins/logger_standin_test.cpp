// The logger stand-in as a real process: QSO records arrive by WM_COPYDATA and
// are kept byte for byte, one "\n" after each.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "standin_harness.h"
#include "support/child_process.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

constexpr char kBuiltName[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kRecordsName[] = "dxbase-records.log";
constexpr ULONG_PTR kQsoRecord = 10001;
constexpr UINT kSendTimeoutMs = 10000;

class LoggerStandinTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::CopyProgram(kBuiltName, m_folder.Path(), kBuiltName));
    const std::string program = m_folder.File(kBuiltName);
    m_process = std::make_unique<testsupport::ChildProcess>("\"" + program + "\"" + Options(), m_folder.Path());
    ASSERT_TRUE(m_process->Started());
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (m_logger = standintest::FindWindowOf(kLoggerClass, program)) != nullptr; },
        standintest::kStartTimeoutMs));
  }

  virtual std::string Options() const { return ""; }

  // Sends one record as the terminal does; returns the logger's answer.
  LRESULT Send(ULONG_PTR kind, const std::string& bytes) {
    COPYDATASTRUCT data{};
    data.dwData = kind;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutA(m_logger, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                  kSendTimeoutMs, &result),
              0);
    return static_cast<LRESULT>(result);
  }

  std::string Records() const { return testsupport::ReadWholeFile(m_folder.File(kRecordsName)); }

  testsupport::ScratchFolder m_folder;
  std::unique_ptr<testsupport::ChildProcess> m_process;
  HWND m_logger = nullptr;
};

TEST_F(LoggerStandinTest, IsTheTopLevelWindowTheTerminalLooksFor) {
  EXPECT_EQ(GetAncestor(m_logger, GA_ROOT), m_logger);
  // The terminal finds it by class alone; with other loggers about, any one will do.
  EXPECT_NE(FindWindowA(kLoggerClass, nullptr), nullptr);
}

TEST_F(LoggerStandinTest, KeepsEachQsoRecordByteForByte) {
  const struct {
    ULONG_PTR kind;
    std::string bytes;
    LRESULT answer;
  } sends[] = {
      {kQsoRecord, "W1AW#599#579#14085#Hiram#RTTY#FN31#NA001#first qso#Newington#CT#####", TRUE},
      {1, "K1ABC#599#599##Ann#RTTY#####Boston#MA#####", FALSE},
      {kQsoRecord, "G\xD8XYZ#599#599#7030#Jo#RTTY#IO91###Londo\xE9##"s, TRUE},
      {kQsoRecord, "with\0zero\nand newline#"s, TRUE},
      {0, "ignored", FALSE},
      {kQsoRecord, "", TRUE},
  };
  std::string expected;
  for (const auto& send : sends) {
    EXPECT_EQ(Send(send.kind, send.bytes), send.answer);
    if (send.kind == kQsoRecord) expected += send.bytes + "\n";
    // Sending waits for the logger, so its file is complete on return.
    EXPECT_EQ(Records(), expected);
  }
}

TEST_F(LoggerStandinTest, RecordsNothingForOtherData) {
  EXPECT_EQ(Send(1, "not a record#"), FALSE);
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kRecordsName)));
}

TEST_F(LoggerStandinTest, ClosesOnRequest) {
  ASSERT_TRUE(PostMessageA(m_logger, WM_CLOSE, 0, 0));
  EXPECT_EQ(m_process->WaitForExit(standintest::kExitTimeoutMs), 0);
  EXPECT_FALSE(IsWindow(m_logger));
}

// Started with "-hang": a record waits far longer than any sender does.
class HungLoggerStandinTest : public LoggerStandinTest {
 protected:
  static constexpr DWORD kHangMs = 120000;
  static constexpr UINT kShortTimeoutMs = 1000;
  std::string Options() const override { return " -hang " + std::to_string(kHangMs); }
};

TEST_F(HungLoggerStandinTest, DoesNotAnswerARecordWhileItHangs) {
  const std::string bytes = "W1AW#599#599##Hiram#RTTY###########";
  COPYDATASTRUCT data{};
  data.dwData = kQsoRecord;
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = const_cast<char*>(bytes.data());
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeoutA(m_logger, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                kShortTimeoutMs, &result),
            0);
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(kRecordsName)));
  EXPECT_TRUE(m_process->Running());
}

}  // namespace
