// One band rule for the journal, the worked-before index and the flag; the
// dupe rule by band and mode; a contact held by two files counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "logbook/qso_record.h"
#include "logbook/worked_before.h"
#include "native/logbook/sample_contact.h"

namespace {

using logbook::WorkedBeforeFlag;
using logbook::WorkedBeforeIndex;
using logbook::WorkedContact;

constexpr logbook::UtcTime kNow{2026, 11, 3, 12, 0, 0};
const std::int64_t kNowSeconds = logbook::UtcSeconds(kNow);
constexpr std::int64_t kHour = 3600;

std::string Field(const std::string& record, const std::string& name) {
  const std::string tag = "<" + name + ":";
  const std::size_t at = record.find(tag);
  if (at == std::string::npos) return std::string();
  const std::size_t close = record.find('>', at);
  const std::size_t length = std::stoul(record.substr(at + tag.size(), close - at - tag.size()));
  return record.substr(close + 1, length);
}

TEST(BandRule, EveryReaderReadsAFrequencyTheSameWay) {
  const struct {
    const char* typed;
    const char* band;       // "" when it fits no band
    const char* megahertz;  // the journal's FREQ
  } cases[] = {
      {"14085", "20m", "14.085"},       {"14085.5", "20m", "14.0855"},  {"14.085", "20m", "14.085"},
      {"14,085", "20m", "14.085"},      {"14085,5", "20m", "14.0855"},  {" 14085 ", "20m", "14.085"},
      {"\t7035 ", "40m", "7.035"},      {"3580.5", "80m", "3.5805"},    {"14000", "20m", "14"},
      {"14350", "20m", "14.35"},        {"14350.001", "", ""},          {"13999.999", "", ""},
      {"12000", "", ""},                {"14.5", "", ""},               {"", "", ""},
      {" ", "", ""},                    {"abc", "", ""},                {"14,085,1", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logbook::BandOf(c.typed), c.band) << c.typed;
    // The journal.
    logbook::QsoTexts contact = logbooktest::Contact();
    contact.frequency = c.typed;
    const std::string record = logbook::AdifRecord(contact, kNow);
    EXPECT_EQ(Field(record, "BAND"), c.band) << c.typed;
    EXPECT_EQ(Field(record, "FREQ"), c.megahertz) << c.typed;
    // The flag: a contact an hour ago on 20m is a dupe exactly where the field reads 20m.
    WorkedBeforeIndex index;
    index.Add("W1AW", kNowSeconds - kHour, "40m", "");
    index.Add("W1AW", kNowSeconds - 2 * kHour, "20m", "");
    const WorkedBeforeFlag flag = index.Look("W1AW", c.typed, kNowSeconds);
    const std::string expected = std::string(c.band) == "20m" ? "DUPE 20m"
                                 : std::string(c.band) == "40m" || *c.band == '\0' ? "DUPE 40m"
                                                                                    : "Worked 2x, last 2026-11-03 40m";
    EXPECT_EQ(flag.text, expected) << c.typed;
    // A contact logged in the session with this frequency, as the flag counts it.
    WorkedBeforeIndex empty;
    const std::vector<WorkedContact> session{{"W1AW", kNowSeconds - kHour, logbook::BandOf(c.typed), "RTTY", ""}};
    EXPECT_EQ(empty.Look("W1AW", "21080", kNowSeconds, session).text,
              *c.band ? "Worked 1x, last 2026-11-03 " + std::string(c.band) : std::string("Worked 1x, last 2026-11-03"))
        << c.typed;
  }
}

TEST(DupeRule, SameCallSameBandInRttyWithinTheWindow) {
  const struct {
    const char* what;
    std::int64_t ago;
    const char* band;
    const char* mode;
    const char* frequencyNow;
    const char* flag;
  } cases[] = {
      {"RTTY, same band", 47 * kHour, "20m", "RTTY", "14085", "DUPE 20m"},
      {"no mode, same band", kHour, "20m", "", "14085", "DUPE 20m"},
      {"rtty in small letters", kHour, "20m", "rtty", "14085", "DUPE 20m"},
      {"exactly 48 hours", 48 * kHour, "20m", "RTTY", "14085", "DUPE 20m"},
      {"a second more", 48 * kHour + 1, "20m", "RTTY", "14085", "Worked 1x, last 2026-11-01 20m"},
      {"another band", kHour, "40m", "RTTY", "14085", "Worked 1x, last 2026-11-03 40m"},
      {"CW on the same band", kHour, "20m", "CW", "14085", "Worked 1x, last 2026-11-03 20m CW"},
      {"PSK31 with no frequency", kHour, "20m", "PSK", "", "Worked 1x, last 2026-11-03 20m PSK"},
      {"RTTY with no frequency", kHour, "40m", "RTTY", "", "DUPE 40m"},
      {"the moment itself", 0, "20m", "RTTY", "14,085", "DUPE 20m"},
  };
  for (const auto& c : cases) {
    WorkedBeforeIndex index;
    index.Add("K1ABC", kNowSeconds - c.ago, c.band, "", c.mode);
    EXPECT_EQ(index.Look("K1ABC", c.frequencyNow, kNowSeconds).text, c.flag) << c.what;
    EXPECT_EQ(index.Look("K1ABC", c.frequencyNow, kNowSeconds).dupe, std::string(c.flag).rfind("DUPE", 0) == 0)
        << c.what;
  }
}

TEST(DupeRule, OtherModesCountAsWorked) {
  WorkedBeforeIndex index;
  index.Add("K1ABC", logbook::UtcSeconds({2026, 10, 2, 10, 0, 0}), "20m", "Bob", "RTTY");
  index.Add("K1ABC", logbook::UtcSeconds({2026, 10, 30, 8, 0, 0}), "20m", "Sue", "SSB");
  index.Add("K1ABC", logbook::UtcSeconds({2026, 11, 2, 9, 0, 0}), "40m", "Mary", "CW");
  EXPECT_EQ(index.Look("K1ABC", "7035", kNowSeconds), (WorkedBeforeFlag{"Worked 3x, last 2026-11-02 40m CW Mary", false}));
}

// Files are read in any order and hold their contacts in any order: an older
// contact arriving after a newer one changes neither the dupe nor "last".
TEST(DupeRule, TheOrderInWhichContactsArriveDoesNotMatter) {
  struct Arrival {
    std::int64_t ago;
    const char* band;
    const char* mode;
  };
  const struct {
    const char* what;
    std::vector<Arrival> arrivals;
    const char* on20m;     // the flag while the field reads 14085
    const char* noFreq;    // with an empty frequency field
    const char* on40m;     // while it reads 7035
  } cases[] = {
      {"newer, then three days older", {{kHour, "20m", "RTTY"}, {72 * kHour, "20m", "RTTY"}},
       "DUPE 20m", "DUPE 20m", "Worked 2x, last 2026-11-03 20m"},
      {"older, then newer", {{72 * kHour, "20m", "RTTY"}, {kHour, "20m", "RTTY"}},
       "DUPE 20m", "DUPE 20m", "Worked 2x, last 2026-11-03 20m"},
      {"newer, then older with no mode", {{kHour, "20m", "RTTY"}, {72 * kHour, "20m", ""}},
       "DUPE 20m", "DUPE 20m", "Worked 2x, last 2026-11-03 20m"},
      {"exactly 48 hours, then a second older", {{48 * kHour, "20m", "RTTY"}, {48 * kHour + 1, "20m", "RTTY"}},
       "DUPE 20m", "DUPE 20m", "Worked 2x, last 2026-11-01 20m"},
      {"a second over, then older", {{48 * kHour + 1, "20m", "RTTY"}, {60 * kHour, "20m", "RTTY"}},
       "Worked 2x, last 2026-11-01 20m", "Worked 2x, last 2026-11-01 20m",
       "Worked 2x, last 2026-11-01 20m"},
      {"another band between", {{kHour, "40m", "RTTY"}, {2 * kHour, "20m", "RTTY"}, {60 * kHour, "20m", "RTTY"}},
       "DUPE 20m", "DUPE 40m", "DUPE 40m"},
      {"newer CW, then older RTTY outside the window", {{kHour, "20m", "CW"}, {50 * kHour, "20m", "RTTY"}},
       "Worked 2x, last 2026-11-03 20m CW", "Worked 2x, last 2026-11-03 20m CW", "Worked 2x, last 2026-11-03 20m CW"},
      {"newer RTTY, then older CW", {{kHour, "20m", "RTTY"}, {2 * kHour, "20m", "CW"}},
       "DUPE 20m", "DUPE 20m", "Worked 2x, last 2026-11-03 20m"},
  };
  for (const auto& c : cases) {
    WorkedBeforeIndex index;
    for (const Arrival& a : c.arrivals) index.Add("K1ABC", kNowSeconds - a.ago, a.band, "", a.mode);
    EXPECT_EQ(index.Look("K1ABC", "14085", kNowSeconds).text, c.on20m) << c.what;
    EXPECT_EQ(index.Look("K1ABC", "", kNowSeconds).text, c.noFreq) << c.what;
    EXPECT_EQ(index.Look("K1ABC", "7035", kNowSeconds).text, c.on40m) << c.what;
  }
}

TEST(DupeRule, ARecordOfAnEarlierDayReadAfterTodaysKeepsTheDupe) {
  WorkedBeforeIndex index;
  std::size_t leftOut = 0;
  logbook::AdifStreamReader reader([&](std::span<const logbook::AdifFieldView> fields) {
    if (!index.AddRecord(fields)) ++leftOut;
  });
  reader.Feed(
      "<EOH>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261103 <TIME_ON:4>0930 <BAND:3>20m <MODE:4>RTTY <NAME:4>Mary <EOR>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261030 <TIME_ON:6>235959 <BAND:3>20m <MODE:4>RTTY <NAME:3>Bob <EOR>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261029 <BAND:3>20m <EOR>\n");
  reader.Finish();
  EXPECT_EQ(leftOut, 0u);
  EXPECT_EQ(index.Contacts(), 3u);
  EXPECT_EQ(index.Look("K1ABC", "14085", kNowSeconds), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(index.Look("K1ABC", "7035", kNowSeconds),
            (WorkedBeforeFlag{"Worked 3x, last 2026-11-03 20m Mary", false}));
}

// A weekend contest outlasts the window: a contact logged early in the
// session must not hide a newer one of the same band read from a file.
TEST(DupeRule, AnOlderSessionContactDoesNotHideANewerOneFromTheFiles) {
  WorkedBeforeIndex index;
  index.Add("K1ABC", kNowSeconds - kHour, "20m", "Mary", "RTTY");
  const std::vector<WorkedContact> session{{"K1ABC", kNowSeconds - 50 * kHour, "20m", "RTTY", "Bob"}};
  EXPECT_EQ(index.Look("K1ABC", "14085", kNowSeconds, session), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(index.Look("K1ABC", "", kNowSeconds, session), (WorkedBeforeFlag{"DUPE 20m", true}));
  EXPECT_EQ(index.Look("K1ABC", "7035", kNowSeconds, session),
            (WorkedBeforeFlag{"Worked 2x, last 2026-11-03 20m Mary", false}));
}

// Feeds ADIF text to the index as the loader does with a file.
std::size_t Feed(WorkedBeforeIndex& index, const std::string& adif) {
  std::size_t leftOut = 0;
  logbook::AdifStreamReader reader([&](std::span<const logbook::AdifFieldView> fields) {
    if (!index.AddRecord(fields)) ++leftOut;
  });
  reader.Feed(adif);
  reader.Finish();
  return leftOut;
}

TEST(CountOnce, AContactInTheJournalAndTheSecondFileCountsOnce) {
  const std::string journal =
      "<EOH>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261102 <TIME_ON:6>140210 <FREQ:6>14.085 <BAND:3>20m <MODE:4>RTTY <EOR>\n";
  const struct {
    const char* what;
    const char* second;
    std::size_t contacts;
  } cases[] = {
      {"the same contact, time to the minute",
       "<CALL:5>k1abc <QSO_DATE:8>20261102 <TIME_ON:4>1402 <BAND:3>20M <EOR>", 1},
      {"the same minute, other seconds", "<CALL:5>K1ABC <QSO_DATE:8>20261102 <TIME_ON:6>140259 <FREQ:5>14.08 <EOR>",
       1},
      {"the next minute", "<CALL:5>K1ABC <QSO_DATE:8>20261102 <TIME_ON:4>1403 <BAND:3>20m <EOR>", 2},
      {"another band", "<CALL:5>K1ABC <QSO_DATE:8>20261102 <TIME_ON:4>1402 <BAND:3>40m <EOR>", 2},
      {"another day", "<CALL:5>K1ABC <QSO_DATE:8>20261103 <TIME_ON:4>1402 <BAND:3>20m <EOR>", 2},
      {"the same station, portable", "<CALL:7>K1ABC/P <QSO_DATE:8>20261102 <TIME_ON:4>1402 <BAND:3>20m <EOR>", 1},
  };
  for (const auto& c : cases) {
    WorkedBeforeIndex index;
    EXPECT_EQ(Feed(index, journal), 0u) << c.what;
    EXPECT_EQ(Feed(index, c.second), 0u) << c.what;
    EXPECT_EQ(index.Contacts(), c.contacts) << c.what;
    EXPECT_EQ(index.Look("K1ABC", "", kNowSeconds + 100 * kHour).text.substr(0, 9),
              "Worked " + std::to_string(c.contacts) + "x")
        << c.what;
  }
}

TEST(CountOnce, ARecordWithoutAUsableTimeIsPlacedAtTheStartOfItsDay) {
  for (const char* time : {"", "<TIME_ON:2>14 ", "<TIME_ON:4>2561 ", "<TIME_ON:5>14021 ", "<TIME_ON:4>ab12 "}) {
    WorkedBeforeIndex index;
    EXPECT_EQ(Feed(index, std::string("<CALL:5>K1ABC <QSO_DATE:8>20261101 ") + time + "<BAND:3>20m <EOR>"), 0u)
        << time;
    EXPECT_EQ(index.Contacts(), 1u) << time;
    // 2026-11-01 00:00 is 60 hours before now: no dupe, but worked.
    EXPECT_EQ(index.Look("K1ABC", "14085", kNowSeconds).text, "Worked 1x, last 2026-11-01 20m") << time;
    EXPECT_TRUE(index.Look("K1ABC", "14085", logbook::UtcSeconds({2026, 11, 3, 0, 0, 0})).dupe) << time;
    EXPECT_FALSE(index.Look("K1ABC", "14085", logbook::UtcSeconds({2026, 11, 3, 0, 0, 1})).dupe) << time;
  }
}

TEST(CountOnce, SessionContactsCountOnceWithTheIndex) {
  WorkedBeforeIndex index;
  index.Add("K1ABC", logbook::UtcSeconds({2026, 11, 3, 11, 0, 5}), "20m", "Bob", "RTTY");
  const std::vector<WorkedContact> session{
      {"K1ABC", logbook::UtcSeconds({2026, 11, 3, 11, 0, 40}), "20m", "RTTY", "Bob"},   // the journal's own
      {"K1ABC", logbook::UtcSeconds({2026, 11, 3, 11, 30, 0}), "40m", "RTTY", "Robert"},
  };
  EXPECT_EQ(index.Look("K1ABC", "21080", kNowSeconds, session).text, "Worked 2x, last 2026-11-03 40m Robert");
  EXPECT_EQ(index.Look("K1ABC", "7035", kNowSeconds, session).text, "DUPE 40m");
  // The index itself stays as loaded.
  EXPECT_EQ(index.Look("K1ABC", "21080", kNowSeconds).text, "Worked 1x, last 2026-11-03 20m Bob");
  EXPECT_EQ(index.Contacts(), 1u);
}

TEST(JournalQth, EveryWordIsKeptWithoutATrailingBlank) {
  const struct {
    const char* typed;
    const char* journal;
    const char* dxbase;
  } cases[] = {
      {"LA PAZ DE LA ISLA DEL MAR", "La Paz De La Isla Del Mar", "La Paz De La Isla "},
      {"new york city ", "New York City", "New York City "},
      {"ONE TWO THREE FOUR FIVE", "One Two Three Four Five", "One Two Three Four Five"},
      {"ONE TWO THREE FOUR FIVE SIX", "One Two Three Four Five Six", "One Two Three Four Five "},
      {"  ", "", "  "},
  };
  for (const auto& c : cases) {
    logbook::QsoTexts contact = logbooktest::Contact();
    contact.qth = c.typed;
    EXPECT_EQ(Field(logbook::AdifRecord(contact, kNow), "QTH"), c.journal) << c.typed;
    EXPECT_EQ(logbook::CaseQth(c.typed), c.dxbase) << c.typed;
  }
}

}  // namespace
