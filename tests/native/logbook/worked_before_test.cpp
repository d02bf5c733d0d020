// The worked-before index: the flag's texts, the 48-hour dupe limit with
// contacts exactly on it, bands from BAND or FREQ, and records read from ADIF.
#include <gtest/gtest.h>

#include <string>

#include "logbook/adif_reader.h"
#include "logbook/worked_before.h"

namespace {

using logbook::WorkedBeforeFlag;
using logbook::WorkedBeforeIndex;

constexpr logbook::UtcTime kNow{2026, 11, 3, 12, 0, 0};
const std::int64_t kNowSeconds = logbook::UtcSeconds(kNow);
constexpr std::int64_t kHour = 3600;

TEST(WorkedBefore, UtcSeconds) {
  EXPECT_EQ(logbook::UtcSeconds({1970, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(logbook::UtcSeconds({2000, 3, 1, 0, 0, 1}), 951868801);
  EXPECT_EQ(logbook::UtcSeconds({2026, 11, 3, 12, 0, 0}), 1793707200);
}

TEST(WorkedBefore, UtcTimeOfSeconds) {
  const struct {
    std::int64_t seconds;
    logbook::UtcTime time;
  } cases[] = {
      {0, {1970, 1, 1, 0, 0, 0}},
      {1793707205, {2026, 11, 3, 12, 0, 5}},
      {1709164799, {2024, 2, 28, 23, 59, 59}},
      {1709164800, {2024, 2, 29, 0, 0, 0}},
      {951868801, {2000, 3, 1, 0, 0, 1}},
      {-1, {1969, 12, 31, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    const logbook::UtcTime time = logbook::UtcTimeOf(c.seconds);
    EXPECT_EQ(time.year, c.time.year) << c.seconds;
    EXPECT_EQ(time.month, c.time.month) << c.seconds;
    EXPECT_EQ(time.day, c.time.day) << c.seconds;
    EXPECT_EQ(time.hour, c.time.hour) << c.seconds;
    EXPECT_EQ(time.minute, c.time.minute) << c.seconds;
    EXPECT_EQ(time.second, c.time.second) << c.seconds;
    EXPECT_EQ(logbook::UtcSeconds(time), c.seconds);
  }
}

TEST(WorkedBefore, AdifMoments) {
  EXPECT_EQ(logbook::AdifMoment("20261103", "1200"), 1793707200);
  EXPECT_EQ(logbook::AdifMoment("20261103", "120005"), 1793707205);
  EXPECT_EQ(logbook::AdifMoment("20261103", ""), 1793664000);
  EXPECT_EQ(logbook::AdifMoment(" 20261103 ", "1200 "), 1793707200);
  EXPECT_EQ(logbook::AdifMoment("20240229", "0000"), 1709164800);
  for (const char* date : {"", "2026113", "202611033", "20261303", "20261100", "20261131", "20250229", "2026-11-",
                           "18991231", "2026110x"})
    EXPECT_EQ(logbook::AdifMoment(date, "1200"), std::nullopt) << date;
  for (const char* time : {"2400", "1260", "120060", "12", "12000", "12:00", "1200000"})
    EXPECT_EQ(logbook::AdifMoment("20261103", time), std::nullopt) << time;
}

TEST(WorkedBefore, AdifBands) {
  const struct {
    const char* band;
    const char* megahertz;
    const char* expected;
  } cases[] = {
      {"20m", "", "20m"},        {"20M", "", "20m"},       {" 40M ", "", "40m"},     {"70CM", "", "70cm"},
      {"1.25m", "", "1.25m"},    {"6mm", "", "6mm"},       {"SUBMM", "", "submm"},   {"", "14.085", "20m"},
      {"", "7.035", "40m"},      {"", "3,5805", "80m"},    {"", "14", "20m"},        {"", ".", ""},
      {"", "14.0851234", "20m"}, {"", "14.35", "20m"},     {"", "14.350001", ""},    {"", "abc", ""},
      {"xyz", "21.080", "15m"},  {"20", "28.080", "10m"}, {"20m", "7.035", "20m"}, {"", "", ""},
      {"m", "", ""},             {".5m", "", ""},          {"1..2m", "", ""},        {"", "1234567.0", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(logbook::AdifBand(c.band, c.megahertz), c.expected) << c.band << " / " << c.megahertz;
}

class Index : public testing::Test {
 protected:
  WorkedBeforeFlag Look(const char* call, const char* frequency = "") const {
    return m_index.Look(call, frequency, kNowSeconds);
  }
  WorkedBeforeIndex m_index;
};

TEST_F(Index, NothingForAnEmptyCallOrOneNeverWorked) {
  m_index.Add("K1ABC", kNowSeconds - kHour, "20m", "Mary");
  EXPECT_EQ(Look(""), WorkedBeforeFlag{});
  EXPECT_EQ(Look("K1ABD"), WorkedBeforeFlag{});
  EXPECT_EQ(Look("/"), WorkedBeforeFlag{});
}

TEST_F(Index, DupeOnTheBandInUseWithin48Hours) {
  m_index.Add("K1ABC", kNowSeconds - 47 * kHour, "20m", "Mary");
  EXPECT_EQ(Look("K1ABC", "14085"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("k1abc/p", "14080.5"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("EA8/K1ABC", "14\xD8" "85"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("K1ABC", "7035"), (WorkedBeforeFlag{"Worked 1x, last 2026-11-01 20m Mary", false}));
}

TEST_F(Index, WithoutAFrequencyAnyBandCounts) {
  m_index.Add("K1ABC", kNowSeconds - 50 * kHour, "20m", "Mary");
  m_index.Add("K1ABC", kNowSeconds - 2 * kHour, "40m", "Mary");
  for (const char* frequency : {"", " ", "123", "FREQ"})
    EXPECT_EQ(Look("K1ABC", frequency), (WorkedBeforeFlag{"DUPE 40m", true})) << frequency;
  EXPECT_EQ(Look("K1ABC", "14085"), (WorkedBeforeFlag{"Worked 2x, last 2026-11-03 40m Mary", false}));
  EXPECT_EQ(Look("K1ABC", "3580"), (WorkedBeforeFlag{"Worked 2x, last 2026-11-03 40m Mary", false}));
}

TEST_F(Index, TheLimitIs48HoursExactly) {
  m_index.Add("W1AW", kNowSeconds - logbook::kDupeWindowSeconds, "20m", "");
  m_index.Add("K1ABC", kNowSeconds - logbook::kDupeWindowSeconds - 1, "20m", "");
  EXPECT_EQ(Look("W1AW", "14085"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("W1AW"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("K1ABC", "14085"), (WorkedBeforeFlag{"Worked 1x, last 2026-11-01 20m", false}));
  EXPECT_EQ(Look("K1ABC"), (WorkedBeforeFlag{"Worked 1x, last 2026-11-01 20m", false}));
  // A contact logged at this very second, and one a clock ahead put later.
  m_index.Add("N1XYZ", kNowSeconds, "20m", "");
  m_index.Add("N2XYZ", kNowSeconds + kHour, "20m", "");
  EXPECT_TRUE(Look("N1XYZ", "14085").dupe);
  EXPECT_TRUE(Look("N2XYZ", "14085").dupe);
}

TEST_F(Index, CountLastDateBandAndTheNameLoggedThen) {
  m_index.Add("K1ABC", logbook::UtcSeconds({2026, 10, 2, 10, 0, 0}), "40m", "Bob");
  m_index.Add("K1ABC/P", logbook::UtcSeconds({2026, 11, 2, 23, 59, 59}), "40m", "Mary");
  m_index.Add("k1abc", logbook::UtcSeconds({2026, 10, 30, 8, 0, 0}), "20m", "Sue");  // older, added later
  EXPECT_EQ(Look("K1ABC", "14085"), (WorkedBeforeFlag{"Worked 3x, last 2026-11-02 40m Mary", false}));
  m_index.Add("W1AW", logbook::UtcSeconds({2025, 1, 5, 0, 0, 0}), "", "");
  EXPECT_EQ(Look("W1AW"), (WorkedBeforeFlag{"Worked 1x, last 2025-01-05", false}));
  m_index.Add("W1AW", logbook::UtcSeconds({2025, 1, 6, 0, 0, 0}), "10m", "");
  EXPECT_EQ(Look("W1AW"), (WorkedBeforeFlag{"Worked 2x, last 2025-01-06 10m", false}));
  m_index.Add("W1AW", logbook::UtcSeconds({2025, 1, 7, 0, 0, 0}), "", "Hiram");
  EXPECT_EQ(Look("W1AW"), (WorkedBeforeFlag{"Worked 3x, last 2025-01-07 Hiram", false}));
  EXPECT_EQ(m_index.Contacts(), 6u);
  EXPECT_EQ(m_index.Stations(), 2u);
}

TEST_F(Index, ARecentContactWithoutBandIsADupeOnlyWithoutAFrequency) {
  m_index.Add("K1ABC", kNowSeconds - kHour, "", "Mary");
  EXPECT_EQ(Look("K1ABC"), (WorkedBeforeFlag{"DUPE", true}));
  EXPECT_EQ(Look("K1ABC", "14085"), (WorkedBeforeFlag{"Worked 1x, last 2026-11-03 Mary", false}));
}

TEST_F(Index, NamesAreShownOnOneLine) {
  m_index.Add("K1ABC", kNowSeconds - 100 * kHour, "20m", " Mary\r\nAnn\t");
  EXPECT_EQ(Look("K1ABC").text, "Worked 1x, last 2026-10-30 20m MaryAnn");
}

TEST_F(Index, CallsWithoutAStationAreLeftOut) {
  m_index.Add("", kNowSeconds, "20m", "");
  m_index.Add(" / ", kNowSeconds, "20m", "");
  EXPECT_EQ(m_index.Contacts(), 0u);
  EXPECT_EQ(m_index.Stations(), 0u);
}

TEST_F(Index, RecordsFromAdif) {
  const std::string log =
      "<EOH>"
      "<call:5>k1abc <qso_date:8:d>20261103 <time_on:4>1000 <band:3>20M <name:4>Mary <eor>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261101 <TIME_ON:6>100000 <FREQ:5>7.035 <NAME:3>Bob <EOR>\n"
      "<CALL:4>W1AW <QSO_DATE:8>20261103 <EOR>\n"                        // no time: midnight
      "<CALL:5>N1XYZ <QSO_DATE:8>2026-11- <TIME_ON:4>1000 <EOR>\n"       // no valid date: left out
      "<QSO_DATE:8>20261103 <TIME_ON:4>1000 <EOR>\n"                     // no call: left out
      "<CALL:5>K2ABC <QSO_DATE:8>20261103 <TIME_ON:4>1000 <FREQ:4>14.1 <BAND:3>xyz <EOR>\n";
  std::size_t leftOut = 0;
  logbook::AdifStreamReader reader([&](std::span<const logbook::AdifFieldView> fields) {
    if (!m_index.AddRecord(fields)) ++leftOut;
  });
  reader.Feed(log);
  reader.Finish();
  EXPECT_EQ(leftOut, 2u);
  EXPECT_EQ(m_index.Contacts(), 4u);
  EXPECT_EQ(Look("K1ABC/P", "14085"), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(Look("K1ABC", "7035"), (WorkedBeforeFlag{"Worked 2x, last 2026-11-03 20m Mary", false}));
  EXPECT_EQ(Look("W1AW"), (WorkedBeforeFlag{"DUPE", true}));
  EXPECT_EQ(Look("K2ABC", "14100"), (WorkedBeforeFlag{"DUPE 20m", true}));
}

}  // namespace

namespace {

// In a contest: a dupe is a contact on the band since the contest's start,
// however long ago, and the contest's contacts are counted first.
TEST_F(Index, InAContestDupesCountFromItsStart) {
  const logbook::Contest contest{"CQ-WPX-RTTY", 1, 3, kNowSeconds - 72 * kHour};
  m_index.Add("K1ABC", kNowSeconds - 60 * kHour, "20m", "Mary", "RTTY", "CQ-WPX-RTTY");
  m_index.Add("K1ABC", kNowSeconds - 71 * kHour, "40m", "Mary", "RTTY", "cq-wpx-rtty");
  m_index.Add("K1ABC", kNowSeconds - 80 * kHour, "15m", "Mary", "RTTY", "CQ-WPX-RTTY");  // before the start
  m_index.Add("K1ABC", kNowSeconds - 2 * kHour, "10m", "Mary", "RTTY", "ARRL-RTTY");
  m_index.Add("K2XYZ", kNowSeconds - 1 * kHour, "20m", "Bob");
  m_index.Add("K3DEF", kNowSeconds - 72 * kHour, "20m", "Ann", "RTTY", "CQ-WPX-RTTY");  // exactly at the start
  m_index.Add("K4GHI", kNowSeconds - 72 * kHour - 1, "20m", "Joe", "RTTY", "CQ-WPX-RTTY");  // a second before
  m_index.Add("K5JKL", kNowSeconds - 10 * kHour, "20m", "Sue", "CW", "CQ-WPX-RTTY");  // another mode

  const struct {
    const char* call;
    const char* frequency;
    WorkedBeforeFlag flag;
  } cases[] = {
      {"K1ABC", "14085", {"DUPE 20m", true}},  // 60 hours ago, but in the contest
      {"K1ABC", "7035", {"DUPE 40m", true}},
      {"K1ABC", "21080", {"Worked 2x in CQ-WPX-RTTY, 4x in all, last 2026-11-03 10m Mary", false}},
      {"K2XYZ", "14085", {"DUPE 20m", true}},  // worked since the start, in no contest
      {"K2XYZ", "7035", {"Worked 1x, last 2026-11-03 20m Bob", false}},
      {"K3DEF", "14085", {"DUPE 20m", true}},
      {"K4GHI", "14085", {"Worked 1x, last 2026-10-31 20m Joe", false}},
      {"K5JKL", "14085",
       {"Worked 1x in CQ-WPX-RTTY, 1x in all, last 2026-11-03 20m CW Sue", false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_index.Look(c.call, c.frequency, kNowSeconds, {}, &contest), c.flag) << c.call << " " << c.frequency;
  // Outside the contest the 48 hours hold again.
  EXPECT_EQ(Look("K1ABC", "14085").dupe, false);
}

TEST(WorkedBefore, ContestIdOfAnAdifRecordCounts) {
  WorkedBeforeIndex index;
  const logbook::AdifContents contents = logbook::ParseAdif(
      "<CALL:4>W1AW <QSO_DATE:8>20270213 <TIME_ON:4>0100 <BAND:3>20m <MODE:4>RTTY <CONTEST_ID:11>CQ-WPX-RTTY <EOR>");
  ASSERT_EQ(contents.records.size(), 1u);
  std::vector<logbook::AdifFieldView> fields;
  for (const auto& [name, value] : contents.records[0].fields) fields.push_back({name, value});
  ASSERT_TRUE(index.AddRecord(fields));
  // 2027-02-13 00:00 UTC.
  const logbook::Contest contest{"CQ-WPX-RTTY", 1, 3, 1802476800};
  EXPECT_EQ(index.Look("W1AW", "7035", 1802476800 + 7200, {}, &contest),
            (WorkedBeforeFlag{"Worked 1x in CQ-WPX-RTTY, 1x in all, last 2027-02-13 20m", false}));
}

}  // namespace
