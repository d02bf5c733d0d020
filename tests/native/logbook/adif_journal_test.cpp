#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logbook/adif_journal.h"
#include "native/logbook/sample_contact.h"
#include "native/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using logbook::QsoTexts;
using logbooktest::Contact;
using nativetest::FileBytes;
using nativetest::PutFile;
using logbook::UtcTime;
using namespace std::string_literals;

constexpr UtcTime kFirstMoment{2026, 12, 15, 13, 5, 9};
constexpr UtcTime kSecondMoment{2027, 1, 2, 0, 0, 0};

// A plain ADIF reader: the header's fields, then each record's fields by name.
struct AdifFile {
  std::map<std::string, std::string> header;
  std::vector<std::map<std::string, std::string>> records;
};

std::optional<AdifFile> ReadAdif(const std::string& bytes) {
  AdifFile file;
  std::map<std::string, std::string> fields;
  bool inHeader = !bytes.empty() && bytes[0] != '<';
  std::size_t at = 0;
  while ((at = bytes.find('<', at)) != std::string::npos) {
    const std::size_t close = bytes.find('>', at);
    if (close == std::string::npos) return std::nullopt;
    std::string tag = bytes.substr(at + 1, close - at - 1);
    for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    at = close + 1;
    if (tag == "EOH" || tag == "EOR") {
      if (tag == "EOH") {
        if (!inHeader) return std::nullopt;
        file.header = fields;
        inHeader = false;
      } else {
        if (inHeader) return std::nullopt;
        file.records.push_back(fields);
      }
      fields.clear();
      continue;
    }
    const std::size_t colon = tag.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::size_t length = std::strtoul(tag.c_str() + colon + 1, nullptr, 10);
    if (close + 1 + length > bytes.size()) return std::nullopt;
    fields[tag.substr(0, colon)] = bytes.substr(close + 1, length);
    at = close + 1 + length;
  }
  if (inHeader || !fields.empty()) return std::nullopt;
  return file;
}

TEST(AdifJournal, FieldLengthCountsBytes) {
  EXPECT_EQ(logbook::AdifField("CALL", "W1AW"), "<CALL:4>W1AW ");
  EXPECT_EQ(logbook::AdifField("NAME", "Ren\xC9"), "<NAME:4>Ren\xC9 "s);
  EXPECT_EQ(logbook::AdifField("COMMENT", "a<b>c"), "<COMMENT:5>a<b>c ");
  EXPECT_EQ(logbook::AdifField("QTH", ""), "");
}

TEST(AdifJournal, Header) {
  EXPECT_EQ(logbook::AdifHeader(kFirstMoment),
            "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <CREATED_TIMESTAMP:15>20261215 130509 "
            "<PROGRAMID:6>KORVEN <EOH>\r\n");
}

TEST(AdifJournal, Record) {
  EXPECT_EQ(logbook::AdifRecord(Contact(), kFirstMoment),
            "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:4>W1AW <RST_RCVD:3>579 <RST_SENT:3>559 "
            "<FREQ:6>14.085 <BAND:3>20m <MODE:4>RTTY <NAME:5>Hiram <QTH:9>Newington <STATE:2>CT "
            "<GRIDSQUARE:4>FN31 <IOTA:6>NA-001 <COMMENT:9>FIRST QSO <EOR>\r\n");
}

TEST(AdifJournal, RecordOfTheCallAlone) {
  QsoTexts texts;
  texts.call = "K1ABC";
  EXPECT_EQ(logbook::AdifRecord(texts, kSecondMoment),
            "<QSO_DATE:8>20270102 <TIME_ON:6>000000 <CALL:5>K1ABC <RST_RCVD:3>599 <RST_SENT:3>599 "
            "<MODE:4>RTTY <EOR>\r\n");
}

// Another program takes every journal record: ASCII only, lengths in bytes, and
// a value that fails its field's rule kept in the comment after the notes.
TEST(AdifJournal, ValuesFollowTheirFieldsRules) {
  const struct {
    const char* what;
    QsoTexts texts;
    const char* record;
  } cases[] = {
      {"folded letters",
       {"DL\xD8" "XYZ", "J\xFCrgen", "599", "599", "", "M\xDCNCHEN STRA\xDF" "E", "", "", "", "GR\xDC\xDF" "E \xC6"},
       "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:6>DL0XYZ <RST_RCVD:3>599 <RST_SENT:3>599 "
       "<MODE:4>RTTY <NAME:6>Jurgen <QTH:15>Munchen Strasse <COMMENT:9>GRUssE AE <EOR>\r\n"},
      {"invalid grid, IOTA, state and frequency",
       {"W1AW", "", "", "", "12000", "", "ZZ", "CM8", "XX123", "TNX"},
       "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:4>W1AW <RST_RCVD:3>599 <RST_SENT:3>599 "
       "<MODE:4>RTTY <COMMENT:47>TNX; freq 12000; state ZZ; grid CM8; iota XX123 <EOR>\r\n"},
      {"invalid grid without notes",
       {"W1AW", "", "", "", "", "", "", "CM8", "", ""},
       "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:4>W1AW <RST_RCVD:3>599 <RST_SENT:3>599 "
       "<MODE:4>RTTY <COMMENT:8>grid CM8 <EOR>\r\n"},
      {"frequency typed in MHz, eight-character grid",
       {"W1AW", "", "", "", "14.085", "", "NY", "FN31PR12", "EU005", ""},
       "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:4>W1AW <RST_RCVD:3>599 <RST_SENT:3>599 "
       "<FREQ:6>14.085 <BAND:3>20m <MODE:4>RTTY <STATE:2>NY <GRIDSQUARE:8>FN31PR12 <IOTA:6>EU-005 <EOR>\r\n"},
      {"a frequency that is no number",
       {"W1AW", "", "", "", "14O85", "", "", "", "", "QRM \x93" "BAD\x94"},
       "<QSO_DATE:8>20261215 <TIME_ON:6>130509 <CALL:4>W1AW <RST_RCVD:3>599 <RST_SENT:3>599 "
       "<MODE:4>RTTY <COMMENT:21>QRM \"BAD\"; freq 14O85 <EOR>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::AdifRecord(c.texts, kFirstMoment), c.record) << c.what;
}

TEST(AdifJournal, Megahertz) {
  const struct {
    const char* kilohertz;
    std::optional<std::string> megahertz;
  } cases[] = {
      {"14085", "14.085"}, {"7030", "7.03"},     {"3580.5", "3.5805"}, {"14000", "14"},      {"500", "0.5"},
      {"136.5", "0.1365"}, {"0.5", "0.0005"},    {"007030", "7.03"},   {"1", "0.001"},       {"144174.25", "144.17425"},
      {"", std::nullopt},  {"0", std::nullopt},  {"0.000", std::nullopt}, {"abc", std::nullopt}, {"14.085.1", std::nullopt},
      {"-5", std::nullopt}, {"14085.", std::nullopt}, {".5", std::nullopt}, {"1 4", std::nullopt}, {"1234567890", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::MegahertzOf(c.kilohertz), c.megahertz) << c.kilohertz;
}

TEST(AdifJournal, BandEdgesBelongToTheBand) {
  const struct {
    const char* kilohertz;
    const char* band;
  } cases[] = {
      {"135.7", "2190m"}, {"137.8", "2190m"}, {"137.801", ""},   {"1799.999", ""},  {"1800", "160m"},
      {"2000", "160m"},   {"3580.5", "80m"},  {"5357", "60m"},   {"7000", "40m"},   {"7300", "40m"},
      {"10140", "30m"},   {"13999.999", ""},  {"14000", "20m"},  {"14085", "20m"},  {"14350", "20m"},
      {"14350.001", ""},  {"18100", "17m"},   {"21080", "15m"},  {"24920", "12m"},  {"28000", "10m"},
      {"29700", "10m"},   {"50000", "6m"},    {"144000", "2m"},  {"432100", "70cm"}, {"abc", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::BandOf(c.kilohertz), c.band) << c.kilohertz;
}

TEST(AdifJournal, RoundTripFieldByField) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File(logbook::kJournalFileName);
  QsoTexts texts = Contact();
  texts.notes = "#1 <NEW> ONE \xC9";  // read back folded
  texts.iota = "EU005";
  texts.frequency = "3580.5";
  texts.qth = "NEW york CITY";
  texts.reportSent = "";
  ASSERT_TRUE(logbook::AppendToJournal(path, texts, kFirstMoment));

  const std::optional<AdifFile> file = ReadAdif(FileBytes(path));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header, (std::map<std::string, std::string>{
                              {"ADIF_VER", "3.1.4"}, {"CREATED_TIMESTAMP", "20261215 130509"}, {"PROGRAMID", "KORVEN"}}));
  ASSERT_EQ(file->records.size(), 1u);
  EXPECT_EQ(file->records[0], (std::map<std::string, std::string>{
                                  {"QSO_DATE", "20261215"},
                                  {"TIME_ON", "130509"},
                                  {"CALL", "W1AW"},
                                  {"RST_RCVD", "579"},
                                  {"RST_SENT", "599"},
                                  {"FREQ", "3.5805"},
                                  {"BAND", "80m"},
                                  {"MODE", "RTTY"},
                                  {"NAME", "Hiram"},
                                  {"QTH", "New York City"},
                                  {"STATE", "CT"},
                                  {"GRIDSQUARE", "FN31"},
                                  {"IOTA", "EU-005"},
                                  {"COMMENT", "#1 <NEW> ONE E"},
                              }));
}

TEST(AdifJournal, TwoContactsAndARestartKeepBoth) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File(logbook::kJournalFileName);
  ASSERT_TRUE(logbook::AppendToJournal(path, Contact(), kFirstMoment));
  const std::string afterFirst = FileBytes(path);
  // Nothing is held between contacts: the next run appends to the same file.
  QsoTexts second;
  second.call = "K1ABC";
  ASSERT_TRUE(logbook::AppendToJournal(path, second, kSecondMoment));

  EXPECT_EQ(FileBytes(path),
            afterFirst +
                "<QSO_DATE:8>20270102 <TIME_ON:6>000000 <CALL:5>K1ABC <RST_RCVD:3>599 <RST_SENT:3>599 "
                "<MODE:4>RTTY <EOR>\r\n");
  const std::optional<AdifFile> file = ReadAdif(FileBytes(path));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->records.size(), 2u);
  EXPECT_EQ(file->records[0].at("CALL"), "W1AW");
  EXPECT_EQ(file->records[0].at("QSO_DATE"), "20261215");
  EXPECT_EQ(file->records[1].at("CALL"), "K1ABC");
  EXPECT_EQ(file->records[1].at("TIME_ON"), "000000");
}

TEST(AdifJournal, HeaderWrittenIntoAnEmptyFile) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File(logbook::kJournalFileName);
  PutFile(path, "");
  ASSERT_TRUE(logbook::AppendToJournal(path, Contact(), kFirstMoment));
  EXPECT_EQ(FileBytes(path), logbook::AdifHeader(kFirstMoment) + logbook::AdifRecord(Contact(), kFirstMoment));
}

TEST(AdifJournal, TargetIsAFolder) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File(logbook::kJournalFileName);
  fs::create_directory(path);
  EXPECT_FALSE(logbook::AppendToJournal(path, Contact(), kFirstMoment));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(fs::is_empty(path));
}

TEST(AdifJournal, FolderMissing) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File("missing") + "/" + logbook::kJournalFileName;
  EXPECT_FALSE(logbook::AppendToJournal(path, Contact(), kFirstMoment));
  EXPECT_FALSE(fs::exists(folder.File("missing")));
}

TEST(AdifJournal, ReadOnlyFileKeepsItsContent) {
  nativetest::ScratchFolder folder("korven-journal");
  const std::string path = folder.File(logbook::kJournalFileName);
  const std::string old = logbook::AdifHeader(kFirstMoment) + logbook::AdifRecord(Contact(), kFirstMoment);
  PutFile(path, old);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    std::fclose(probe);
    GTEST_SKIP() << "this account may write to read-only files";
  }
  QsoTexts second;
  second.call = "K1ABC";
  EXPECT_FALSE(logbook::AppendToJournal(path, second, kSecondMoment));
  EXPECT_EQ(FileBytes(path), old);
}

}  // namespace
