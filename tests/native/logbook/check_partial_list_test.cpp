// Reading the check-partial master list: which lines are calls, how a call
// is kept, lines split across the pieces of a read, and the file itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/check_partial_list.h"
#include "native/support/scratch_files.h"

namespace {

using logbook::CheckPartialFileStatus;
using logbook::CheckPartialListReader;
using logbook::ListedCall;

struct LineCase {
  const char* line;
  const char* call;
};

class ListedCallTest : public testing::TestWithParam<LineCase> {};

TEST_P(ListedCallTest, KeepsTheCallOfALine) {
  EXPECT_EQ(ListedCall(GetParam().line), GetParam().call) << "line \"" << GetParam().line << "\"";
}

INSTANTIATE_TEST_SUITE_P(Lines, ListedCallTest,
                         testing::Values(LineCase{"K1ABC", "K1ABC"}, LineCase{"k1abc", "K1ABC"},
                                         LineCase{"  VE3ABC/P \t", "VE3ABC/P"}, LineCase{"K1ABC\r", "K1ABC"},
                                         LineCase{"G\xD8XYZ", "G0XYZ"}, LineCase{"g\xF8xyz", "G0XYZ"},
                                         LineCase{"", ""}, LineCase{"   \t", ""},
                                         LineCase{"# Master.scp from the contest site", ""},
                                         LineCase{"  #K1ABC", ""}, LineCase{"!!Verified 2026-12-01", ""},
                                         LineCase{"!K1ABC", ""}, LineCase{"K1 ABC", ""},
                                         LineCase{"?K1ABC", ""}, LineCase{"*K1ABC", ""},
                                         LineCase{"K1-ABC", ""}, LineCase{"4U1ITU", "4U1ITU"},
                                         LineCase{"VP2E/W1ABC", "VP2E/W1ABC"},
                                         LineCase{"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},   // 15: the most
                                         LineCase{"ABCDEFGHIJKLMNOP", ""}));               // 16: no call

std::vector<std::string> Read(const std::vector<std::string>& pieces) {
  CheckPartialListReader reader;
  for (const std::string& piece : pieces) reader.Feed(piece);
  reader.Finish();
  return reader.TakeCalls();
}

TEST(CheckPartialListReaderTest, ReadsCrLfAndLfLinesAndALastLineWithoutABreak) {
  EXPECT_EQ(Read({"# comment\r\nK1ABC\r\n\r\nw1aw\n!!note\nVE3ABC/P"}),
            (std::vector<std::string>{"K1ABC", "W1AW", "VE3ABC/P"}));
}

TEST(CheckPartialListReaderTest, JoinsLinesSplitAcrossPieces) {
  EXPECT_EQ(Read({"K1A", "BC\r", "\nW1", "AW\n#co", "mment\nN2XYZ\n"}),
            (std::vector<std::string>{"K1ABC", "W1AW", "N2XYZ"}));
}

TEST(CheckPartialListReaderTest, AVeryLongLineIsNoCallAndTheNextLineStillIs) {
  EXPECT_EQ(Read({std::string(10000, 'A'), std::string(10000, 'B') + "\nK1ABC\n"}),
            (std::vector<std::string>{"K1ABC"}));
}

TEST(CheckPartialFileTest, ReadsTheFileIntoASortedSetOfCalls) {
  nativetest::ScratchFolder folder("check-partial-list");
  const std::string path = folder.File("MASTER.SCP");
  nativetest::PutFile(path, "# Master\r\nW1AW\r\nK1ABC\r\nK1ABC\r\nve3abc/p\r\n");
  const logbook::CheckPartialList list = logbook::ReadCheckPartialFile(path);
  EXPECT_EQ(list.status, CheckPartialFileStatus::kRead);
  EXPECT_EQ(list.path, path);
  EXPECT_EQ(list.calls.Size(), 3u);
  EXPECT_TRUE(list.calls.Contains("K1ABC"));
  EXPECT_TRUE(list.calls.Contains("VE3ABC/P"));
  EXPECT_TRUE(list.calls.Contains("W1AW"));
}

TEST(CheckPartialFileTest, AMissingFileIsUnreadable) {
  nativetest::ScratchFolder folder("check-partial-list");
  const logbook::CheckPartialList list = logbook::ReadCheckPartialFile(folder.File("gone.scp"));
  EXPECT_EQ(list.status, CheckPartialFileStatus::kUnreadable);
  EXPECT_TRUE(list.calls.Empty());
}

}  // namespace
