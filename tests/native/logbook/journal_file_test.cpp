// The journal's last record: appended whole or not at all, amended in place,
// and a fault half way through leaves the file byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "logbook/journal_file.h"
#include "native/logbook/sample_contact.h"
#include "native/support/scratch_files.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using logbook::JournalPlace;
using logbooktest::Contact;
using nativetest::FileBytes;
using nativetest::PutFile;

constexpr logbook::UtcTime kAt{2026, 11, 2, 14, 2, 10};

std::string ValueOf(const logbook::AdifEntry& record, const std::string& name) {
  for (const auto& [field, value] : record.fields)
    if (field == name) return value;
  return std::string();
}

TEST(JournalFile, AppendsAfterTheHeaderAndSaysWhere) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  const std::optional<JournalPlace> first = logbook::AppendRecord(path, "HEAD<EOH>\r\n", "ONE<EOR>\r\n");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (JournalPlace{path, 11, 21}));
  const std::optional<JournalPlace> second = logbook::AppendRecord(path, "HEAD<EOH>\r\n", "TWO<EOR>\r\n");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, (JournalPlace{path, 21, 31}));
  EXPECT_EQ(FileBytes(path), "HEAD<EOH>\r\nONE<EOR>\r\nTWO<EOR>\r\n");
}

TEST(JournalFile, TheLastRecordIsRewrittenInPlace) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  const std::optional<JournalPlace> first = logbook::AppendRecord(path, "H<EOH>", "ONE<EOR>");
  const std::optional<JournalPlace> last = logbook::AppendRecord(path, "H<EOH>", "TWO<EOR>");
  ASSERT_TRUE(first && last);
  // Longer and shorter: the file ends with the new record either way.
  const std::optional<JournalPlace> longer = logbook::RewriteLastRecord(*last, "TWO, CORRECTED<EOR>");
  ASSERT_TRUE(longer);
  EXPECT_EQ(FileBytes(path), "H<EOH>ONE<EOR>TWO, CORRECTED<EOR>");
  const std::optional<JournalPlace> shorter = logbook::RewriteLastRecord(*longer, "2<EOR>");
  ASSERT_TRUE(shorter);
  EXPECT_EQ(*shorter, (JournalPlace{path, 14, 20}));
  EXPECT_EQ(FileBytes(path), "H<EOH>ONE<EOR>2<EOR>");
  // No longer the last record, or left behind by a changed file: nothing is touched.
  EXPECT_FALSE(logbook::RewriteLastRecord(*first, "X<EOR>"));
  EXPECT_FALSE(logbook::RewriteLastRecord(*longer, "X<EOR>"));
  EXPECT_EQ(FileBytes(path), "H<EOH>ONE<EOR>2<EOR>");
}

// A contact corrected after a failed log stays one record holding the correction.
TEST(JournalFile, AnAmendedContactReadsBackAsOneRecord) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  logbook::QsoTexts other = Contact();
  other.call = "K1ABC";
  ASSERT_TRUE(logbook::AppendToJournal(path, other, kAt));
  logbook::QsoTexts contact = Contact();
  contact.name = "HIRM";
  const std::optional<JournalPlace> place = logbook::AppendToJournal(path, contact, kAt);
  ASSERT_TRUE(place);
  contact.name = "Hiram";
  ASSERT_TRUE(logbook::AmendInJournal(*place, contact, kAt));
  const logbook::AdifContents read = logbook::ParseAdif(FileBytes(path));
  EXPECT_EQ(read.damaged, 0u);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(ValueOf(read.records[0], "CALL"), "K1ABC");
  EXPECT_EQ(ValueOf(read.records[1], "CALL"), "W1AW");
  EXPECT_EQ(ValueOf(read.records[1], "NAME"), "Hiram");
  EXPECT_EQ(ValueOf(read.records[1], "TIME_ON"), "140210");
}

TEST(JournalFile, AFileThatCannotBeOpenedIsLeftAlone) {
  nativetest::ScratchFolder folder("korven-journal-file");
  EXPECT_FALSE(logbook::AppendRecord(folder.File("missing/KORVEN.adi"), "H", "R"));
  // A folder where the journal should be.
  std::filesystem::create_directory(folder.File("KORVEN.adi"));
  EXPECT_FALSE(logbook::AppendRecord(folder.File("KORVEN.adi"), "H", "R"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("KORVEN.adi")));
}

#ifndef _WIN32
// Runs `write` in a child whose files may grow to `limit` bytes at most, as on
// a full disk; the child's exit code tells whether the write said it failed.
bool FailsUnderSizeLimit(rlim_t limit, const std::function<bool()>& write) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(JournalFile, AnAppendCutShortLeavesTheFileAsItWas) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  ASSERT_TRUE(logbook::AppendToJournal(path, Contact(), kAt));
  const std::string before = FileBytes(path);
  // Room for a few bytes of the record, not for all of it; and for none.
  for (const rlim_t room : {rlim_t{10}, rlim_t{0}}) {
    EXPECT_TRUE(FailsUnderSizeLimit(before.size() + room, [&] {
      return logbook::AppendToJournal(path, Contact(), kAt).has_value();
    })) << room;
    EXPECT_EQ(FileBytes(path), before) << room;
  }
  // The next append joins cleanly: the reader sees two good records.
  ASSERT_TRUE(logbook::AppendToJournal(path, Contact(), kAt));
  const logbook::AdifContents read = logbook::ParseAdif(FileBytes(path));
  EXPECT_EQ(read.damaged, 0u);
  EXPECT_EQ(read.records.size(), 2u);
}

TEST(JournalFile, AnAmendCutShortKeepsTheOldRecord) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  const std::optional<JournalPlace> place = logbook::AppendToJournal(path, Contact(), kAt);
  ASSERT_TRUE(place);
  const std::string before = FileBytes(path);
  logbook::QsoTexts longer = Contact();
  longer.notes = std::string(200, 'N');
  EXPECT_TRUE(FailsUnderSizeLimit(before.size() + 20, [&] {
    return logbook::AmendInJournal(*place, longer, kAt).has_value();
  }));
  EXPECT_EQ(FileBytes(path), before);
}

TEST(JournalFile, ANewJournalThatCannotBeWrittenIsNotLeftBehind) {
  nativetest::ScratchFolder folder("korven-journal-file");
  const std::string path = folder.File("KORVEN.adi");
  EXPECT_TRUE(FailsUnderSizeLimit(30, [&] { return logbook::AppendToJournal(path, Contact(), kAt).has_value(); }));
  EXPECT_FALSE(std::filesystem::exists(path));
}
#endif

}  // namespace
