// The ADIF reader on the forms real logging programs write, each with the
// records and the damaged count it must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "native/logbook/sample_contact.h"
#include "native/support/scratch_files.h"

namespace {

using namespace std::string_literals;
using Fields = std::vector<std::pair<std::string, std::string>>;

struct Case {
  const char* what;
  std::string input;
  std::vector<Fields> records;
  std::size_t damaged;
};

std::vector<Fields> RecordsOf(const logbook::AdifContents& contents) {
  std::vector<Fields> records;
  for (const logbook::AdifEntry& record : contents.records) records.push_back(record.fields);
  return records;
}

const Case kCases[] = {
    {"header with text, then records with CR LF",
     "Exported by DXbase\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:6>DXbase\r\n<EOH>\r\n"
     "<CALL:5>K1ABC <QSO_DATE:8>20261102 <EOR>\r\n<CALL:4>W1AW <EOR>\r\n",
     {{{"CALL", "K1ABC"}, {"QSO_DATE", "20261102"}}, {{"CALL", "W1AW"}}},
     0},
    {"no header: the file begins with a tag", "<CALL:5>K1ABC<EOR>", {{{"CALL", "K1ABC"}}}, 0},
    {"header fields without header text are dropped at EOH",
     "<ADIF_VER:5>3.1.4 <PROGRAMID:6>KORVEN <EOH>\n<CALL:4>W1AW <EOR>\n", {{{"CALL", "W1AW"}}}, 0},
    {"tags in any case, names upper-cased", "<eoh><call:5>K1ABC <Band:3>20M <Eor><CaLl:4>w1aw<eOr>",
     {{{"CALL", "K1ABC"}, {"BAND", "20M"}}, {{"CALL", "w1aw"}}},
     0},
    {"type letters, either case", "<QSO_DATE:8:D>20261102 <FREQ:6:n>14.085 <CALL:5:S>K1ABC <EOR>",
     {{{"QSO_DATE", "20261102"}, {"FREQ", "14.085"}, {"CALL", "K1ABC"}}},
     0},
    {"lengths count bytes: UTF-8 and Windows-1252 names",
     "<NAME:5>Jos\xC3\xA9 <CALL:4>EA1X <EOR><NAME:4>Ren\xC9<CALL:4>F1XY<EOR>",
     {{{"NAME", "Jos\xC3\xA9"}, {"CALL", "EA1X"}}, {{"NAME", "Ren\xC9"}, {"CALL", "F1XY"}}},
     0},
    {"a value with < and > inside, and one holding <EOR>",
     "<COMMENT:9>a<EOR>b>c <CALL:5>K1ABC <EOR><NOTES:10><CALL:3>X <CALL:4>W1AW<EOR>",
     {{{"COMMENT", "a<EOR>b>c"}, {"CALL", "K1ABC"}}, {{"NOTES", "<CALL:3>X "}, {"CALL", "W1AW"}}},
     0},
    {"LF only, line breaks inside a value counted", "<CALL:4>W1AW\n<ADDRESS:7>1\r\nMain\n<EOR>\n",
     {{{"CALL", "W1AW"}, {"ADDRESS", "1\r\nMain"}}},
     0},
    {"unknown and application fields are read like any other",
     "<APP_DXBASE_QSLMSG:3>TNX <MY_RIG:5>FT-1X <CALL:4>W1AW <USERDEF1:2>ab <EOR>",
     {{{"APP_DXBASE_QSLMSG", "TNX"}, {"MY_RIG", "FT-1X"}, {"CALL", "W1AW"}, {"USERDEF1", "ab"}}},
     0},
    {"leading zeros in a length, an empty value", "<CALL:05>K1ABC<NAME:0><EOR>", {{{"CALL", "K1ABC"}, {"NAME", ""}}},
     0},
    {"text between fields and a stray < between records is not a record",
     "junk < more junk\r\n<CALL:4>W1AW garbage here <EOR> trailing < text <no tag>\r\n<CALL:5>K1ABC<EOR>",
     {{{"CALL", "W1AW"}}, {{"CALL", "K1ABC"}}},
     0},
    {"header text holding < and >", "Log of K1ABC <k1abc@example.org>\r\n<EOH>\r\n<CALL:4>W1AW<EOR>",
     {{{"CALL", "W1AW"}}},
     0},
    {"a record cut short inside its value at the end of the file", "<CALL:4>W1AW<EOR><CALL:5>K1A",
     {{{"CALL", "W1AW"}}},
     1},
    {"a record cut short after its last value", "<CALL:4>W1AW<EOR>\r\n<CALL:5>K1ABC <NAME:4>Mary\r\n",
     {{{"CALL", "W1AW"}}},
     1},
    {"a record cut short inside a tag", "<CALL:4>W1AW<EOR><CALL:5>K1ABC <NA", {{{"CALL", "W1AW"}}}, 1},
    {"a length running past the end of the file", "<CALL:4>W1AW<EOR><CALL:99>K1ABC<EOR>", {{{"CALL", "W1AW"}}}, 1},
    {"a length that is not a number damages its record only",
     "<CALL:5>K1ABC <NAME:x4>Mary <EOR><CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 1},
    {"a tag without length inside a record damages it",
     "<CALL:5>K1ABC <NAME> Mary <EOR>\n<CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 1},
    {"a type that is not letters", "<CALL:5:9>K1ABC<EOR><CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 1},
    {"a broken field tag opening a record damages it", "<EOH>\n<CALL:5<EOR>\n<CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}},
     1},
    {"a broken field tag in the header damages nothing", "DXbase <ADIF_VER:x> <EOH><CALL:4>W1AW<EOR>",
     {{{"CALL", "W1AW"}}},
     0},
    {"a length above the limit is not believed",
     "<CALL:4>W1AW <COMMENT:99999999999999999999>x <EOR><CALL:5>K1ABC<EOR>", {{{"CALL", "K1ABC"}}}, 1},
    {"a field tag exactly as long as a tag can be (255 bytes inside)",
     "<" + std::string(253, 'A') + ":1>x<EOR>", {{{std::string(253, 'A'), "x"}}}, 0},
    {"a tag of 255 bytes ending in a type", "<CALL:4:" + std::string(248, 'S') + ">W1AW<EOR>",
     {{{"CALL", "W1AW"}}}, 0},
    {"a field tag one byte longer than a tag can be",
     "<" + std::string(254, 'A') + ":1>x <EOR><CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 1},
    {"a tag longer than a tag can be", "<CALL:4>W1AW <" + std::string(300, 'A') + ":1>x <EOR><CALL:5>K1ABC<EOR>",
     {{{"CALL", "K1ABC"}}},
     1},
    {"an unreadable tag in the header damages nothing",
     "<ADIF_VER:5>3.1.0 <created by me> <EOH><CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 0},
    {"two damaged records in a row, each counted",
     "<CALL:5>K1ABC <BAND:>20m <EOR><CALL:5>K2ABC <:3>abc <EOR><CALL:4>W1AW<EOR>", {{{"CALL", "W1AW"}}}, 2},
    {"empty records are no records", "<EOR><EOR>\r\n<EOR>", {}, 0},
    {"an empty file", "", {}, 0},
    {"a header only", "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n", {}, 0},
    {"a header cut short", "KORVEN contact journal\r\n<ADIF_VER:5>3.1", {}, 1},
    {"two files run together: the second header drops nothing of the first",
     "<EOH><CALL:4>W1AW<EOR>\r\nsecond file\r\n<ADIF_VER:5>3.1.4 <EOH><CALL:5>K1ABC<EOR>",
     {{{"CALL", "W1AW"}}, {{"CALL", "K1ABC"}}},
     0},
    {"a NUL and bytes above 0x7F in text and values", "\0\xFF<EOH>\xFE<CALL:3>\0\xD8X<EOR>"s,
     {{{"CALL", "\0\xD8X"s}}},
     0},
};

TEST(AdifReader, RealWorldForms) {
  for (const Case& c : kCases) {
    const logbook::AdifContents contents = logbook::ParseAdif(c.input);
    EXPECT_EQ(RecordsOf(contents), c.records) << c.what;
    EXPECT_EQ(contents.damaged, c.damaged) << c.what;
  }
}

// The streaming form gives the same records however the bytes are cut up.
TEST(AdifReader, PiecesGiveTheSameRecords) {
  for (const Case& c : kCases) {
    for (std::size_t cut = 0; cut <= c.input.size(); ++cut) {
      std::vector<Fields> records;
      logbook::AdifStreamReader reader([&records](std::span<const logbook::AdifFieldView> fields) {
        Fields record;
        for (const auto& field : fields) record.emplace_back(field.name, field.value);
        records.push_back(record);
      });
      const std::string_view bytes = c.input;
      reader.Feed(bytes.substr(0, cut));
      reader.Feed(std::string_view());
      reader.Feed(bytes.substr(cut));
      reader.Finish();
      EXPECT_EQ(records, c.records) << c.what << ", cut at " << cut;
      EXPECT_EQ(reader.Damaged(), c.damaged) << c.what << ", cut at " << cut;
      EXPECT_EQ(reader.Records(), c.records.size()) << c.what;
    }
  }
}

// A declared length of 1,048,576 bytes is believed; one byte more is not.
TEST(AdifReader, TheLongestBelievedValue) {
  const std::string longest(1048576, 'x');
  logbook::AdifContents contents = logbook::ParseAdif("<COMMENT:1048576>" + longest + "<EOR>");
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].fields, (Fields{{"COMMENT", longest}}));
  EXPECT_EQ(contents.damaged, 0u);

  contents = logbook::ParseAdif("<COMMENT:1048577>" + longest + "x<EOR><CALL:4>W1AW<EOR>");
  EXPECT_EQ(RecordsOf(contents), (std::vector<Fields>{{{"CALL", "W1AW"}}}));
  EXPECT_EQ(contents.damaged, 1u);
}

TEST(AdifReader, ByteByByte) {
  const std::string input = "Hdr <x> text\r\n<EOH>\r\n<CALL:5>K1ABC <COMMENT:5>a<b>c<EOR>\r\n<CALL:3>W1A";
  logbook::AdifStreamReader reader(nullptr);
  for (char c : input) reader.Feed(std::string_view(&c, 1));
  reader.Finish();
  EXPECT_EQ(reader.Records(), 1u);
  EXPECT_EQ(reader.Damaged(), 1u);
}

TEST(AdifReader, NothingIsReadAfterFinish) {
  std::size_t records = 0;
  logbook::AdifStreamReader reader([&records](std::span<const logbook::AdifFieldView>) { ++records; });
  reader.Feed("<CALL:4>W1AW");
  reader.Finish();
  reader.Feed("<EOR><CALL:5>K1ABC<EOR>");
  reader.Finish();
  EXPECT_EQ(records, 0u);
  EXPECT_EQ(reader.Damaged(), 1u);
}

// The journal's own records read back field for field: the reader checks the writer.
TEST(AdifReader, ReadsTheJournalBack) {
  logbook::QsoTexts contact = logbooktest::Contact();
  contact.notes = "A <B> C";
  const std::string journal = logbook::AdifHeader({2026, 11, 2, 14, 5, 12}) +
                              logbook::AdifRecord(contact, {2026, 11, 2, 14, 5, 12});
  const logbook::AdifContents contents = logbook::ParseAdif(journal);
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.damaged, 0u);
  EXPECT_EQ(contents.records[0].fields,
            (Fields{{"QSO_DATE", "20261102"},
                    {"TIME_ON", "140512"},
                    {"CALL", "W1AW"},
                    {"RST_RCVD", "579"},
                    {"RST_SENT", "559"},
                    {"FREQ", "14.085"},
                    {"BAND", "20m"},
                    {"MODE", "RTTY"},
                    {"NAME", "Hiram"},
                    {"QTH", "Newington"},
                    {"STATE", "CT"},
                    {"GRIDSQUARE", "FN31"},
                    {"IOTA", "NA-001"},
                    {"COMMENT", "A <B> C"}}));
}

class AdifFile : public testing::Test {
 protected:
  logbook::AdifFileStatus Read(const std::string& path, std::uint64_t limit = UINT64_MAX) {
    m_records.clear();
    m_reader = std::make_unique<logbook::AdifStreamReader>([this](std::span<const logbook::AdifFieldView> fields) {
      m_records.emplace_back(fields.front().value);
    });
    return logbook::ReadAdifFile(path, *m_reader, limit);
  }
  nativetest::ScratchFolder m_folder{"adif-reader"};
  std::unique_ptr<logbook::AdifStreamReader> m_reader;
  std::vector<std::string> m_records;
};

TEST_F(AdifFile, ReadsTheWholeFileInPiecesAndLeavesItAsItWas) {
  std::string bytes = "<EOH>\n";
  for (int i = 0; i < 5000; ++i) bytes += "<CALL:6>K" + std::to_string(10000 + i) + " <COMMENT:12>x<EOR>y<EOR> <EOR>\n";
  const std::string path = m_folder.File("big.adi");
  nativetest::PutFile(path, bytes);
  const auto written = std::filesystem::last_write_time(path);
  EXPECT_EQ(Read(path), logbook::AdifFileStatus::kRead);
  EXPECT_EQ(m_records.size(), 5000u);
  EXPECT_EQ(m_records.back(), "K14999");
  EXPECT_EQ(m_reader->Damaged(), 0u);
  EXPECT_EQ(nativetest::FileBytes(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
}

TEST_F(AdifFile, ReadsNoFurtherThanTheLimit) {
  const std::string path = m_folder.File("journal.adi");
  nativetest::PutFile(path, "<CALL:4>W1AW<EOR><CALL:5>K1ABC<EOR>");
  EXPECT_EQ(Read(path, 17), logbook::AdifFileStatus::kRead);
  EXPECT_EQ(m_records, std::vector<std::string>{"W1AW"});
  EXPECT_EQ(m_reader->Damaged(), 0u);
  EXPECT_EQ(Read(path, 20), logbook::AdifFileStatus::kRead);  // a tag begun: no record yet
  EXPECT_EQ(m_reader->Damaged(), 0u);
  EXPECT_EQ(Read(path, 27), logbook::AdifFileStatus::kRead);  // a value begun: a record cut short
  EXPECT_EQ(m_reader->Damaged(), 1u);
  EXPECT_EQ(Read(path, 0), logbook::AdifFileStatus::kRead);
  EXPECT_TRUE(m_records.empty());
}

TEST_F(AdifFile, MissingAndUnreadableFiles) {
  EXPECT_EQ(Read(m_folder.File("none.adi")), logbook::AdifFileStatus::kMissing);
  EXPECT_EQ(Read(m_folder.Path().string()), logbook::AdifFileStatus::kUnreadable);  // a folder
}

TEST_F(AdifFile, ACancelledReadStops) {
  const std::string path = m_folder.File("log.adi");
  nativetest::PutFile(path, "<CALL:4>W1AW<EOR>");
  const std::atomic<bool> cancel{true};
  logbook::AdifStreamReader reader(nullptr);
  EXPECT_EQ(logbook::ReadAdifFile(path, reader, UINT64_MAX, &cancel), logbook::AdifFileStatus::kCancelled);
  EXPECT_EQ(reader.Records(), 0u);
}

}  // namespace
