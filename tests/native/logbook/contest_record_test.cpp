#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "logbook/qso_record.h"

namespace {

using logbook::QsoTexts;

constexpr logbook::UtcTime kMoment{2027, 2, 13, 0, 4, 5};

QsoTexts ContestContact(const std::string& serial, const std::string& exchange) {
  QsoTexts texts;
  texts.call = "W1AW";
  texts.contestId = "CQ-WPX-RTTY";
  texts.serialSent = serial;
  texts.exchange = exchange;
  return texts;
}

TEST(ContestRecord, JournalHoldsTheContestTheNumberSentAndTheExchange) {
  const struct {
    const char* what;
    QsoTexts texts;
    const char* tail;  // after MODE
  } cases[] = {
      {"a number received", ContestContact("012", "045"),
       "<CONTEST_ID:11>CQ-WPX-RTTY <STX:3>012 <SRX:2>45 <EOR>\r\n"},
      {"a slashed zero in the number", ContestContact("012", "\xD8" "45"),
       "<CONTEST_ID:11>CQ-WPX-RTTY <STX:3>012 <SRX:2>45 <EOR>\r\n"},
      {"a state received", ContestContact("001", "MA"),
       "<CONTEST_ID:11>CQ-WPX-RTTY <STX:3>001 <SRX_STRING:2>MA <EOR>\r\n"},
      {"a number with a letter", ContestContact("001", "12A"),
       "<CONTEST_ID:11>CQ-WPX-RTTY <STX:3>001 <SRX_STRING:3>12A <EOR>\r\n"},
      {"nothing received yet", ContestContact("050", ""), "<CONTEST_ID:11>CQ-WPX-RTTY <STX:3>050 <EOR>\r\n"},
      {"a wide number", ContestContact("10000", "9999"),
       "<CONTEST_ID:11>CQ-WPX-RTTY <STX:5>10000 <SRX:4>9999 <EOR>\r\n"},
      {"no contest", QsoTexts{.call = "W1AW"}, "<EOR>\r\n"},
  };
  const std::string head =
      "<QSO_DATE:8>20270213 <TIME_ON:6>000405 <CALL:4>W1AW <RST_RCVD:3>599 <RST_SENT:3>599 <MODE:4>RTTY ";
  for (const auto& c : cases) EXPECT_EQ(logbook::AdifRecord(c.texts, kMoment), head + c.tail) << c.what;
}

TEST(ContestRecord, TheAdifReaderReadsTheContestFieldsBack) {
  std::map<std::string, std::string> fields;
  const logbook::AdifContents contents = logbook::ParseAdif(
      logbook::AdifRecord(ContestContact("045", "MA"), kMoment) + logbook::AdifRecord(ContestContact("046", "007"), kMoment));
  ASSERT_EQ(contents.records.size(), 2u);
  for (const auto& [name, value] : contents.records[0].fields) fields[name] = value;
  EXPECT_EQ(fields["CONTEST_ID"], "CQ-WPX-RTTY");
  EXPECT_EQ(fields["STX"], "045");
  EXPECT_EQ(fields["SRX_STRING"], "MA");
  EXPECT_EQ(fields.count("SRX"), 0u);
  fields.clear();
  for (const auto& [name, value] : contents.records[1].fields) fields[name] = value;
  EXPECT_EQ(fields["STX"], "046");
  EXPECT_EQ(fields["SRX"], "7");
}

TEST(ContestRecord, DxbaseNotesBeginWithTheNumbers) {
  const struct {
    const char* what;
    const char* contestId;
    const char* serial;
    const char* exchange;
    std::string notes;
    std::string field;
  } cases[] = {
      {"sent and received", "CQ-WPX-RTTY", "012", "045", "TNX QSO", "Nr 012/045 tnx qso"},
      {"received a state", "CQ-WPX-RTTY", "001", "MA", "", "Nr 001/MA "},
      {"nothing received", "CQ-WPX-RTTY", "001", "", "", "Nr 001 "},
      {"kept within 50 characters", "CQ-WPX-RTTY", "012", "045", std::string(50, 'N'),
       "Nr 012/045 " + std::string(39, 'n')},
      {"no contest", "", "", "", "TNX QSO", "tnx qso"},
      {"50 characters without a contest", "", "", "", std::string(50, 'N'), std::string(50, 'n')},
  };
  for (const auto& c : cases) {
    QsoTexts texts = ContestContact(c.serial, c.exchange);
    texts.contestId = c.contestId;
    texts.notes = c.notes;
    EXPECT_EQ(logbook::RecordNotes(texts), c.field) << c.what;
    // Fifteen fields still: the notes are the ninth.
    const std::string record = logbook::BuildQsoRecord(texts, false);
    EXPECT_EQ(std::count(record.begin(), record.end(), '#'), 15) << c.what;
    EXPECT_NE(record.find("#RTTY###" + c.field + "#"), std::string::npos) << c.what << ": " << record;
  }
}

}  // namespace
