/*
 * Checks how contest serial numbers are written, read back, found in a journal and given out to
 * contacts. ADIF text built by Record runs through the stream reader into a NextSerialFinder,
 * whose answer is the number a contest goes on with after a restart. ContestSerial is then driven
 * alone, from Reset through Take, Hold, Logged and Cleared. The thread through these tests is that
 * one contact keeps one number, however often it is sent or logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/adif_reader.h"
#include "logbook/contest_serial.h"

namespace {

using logbook::Contest;
using logbook::ContestSerial;
using logbook::NextSerialFinder;

// 2027-01-01 12:00:00 UTC.
constexpr std::int64_t kStart = 1798804800;

// The start is fixed at kStart, so the journal cases only vary the records, the first number and,
// if wanted, the digits.
Contest Wpx(int first = 1, int digits = 3) {
  return Contest{"CQ-WPX-RTTY", first, digits, kStart};
}

// A journal's records in ADIF; the finder sees them as the reader hands them.
int NextOf(const std::string& adif, const Contest& contest) {
  NextSerialFinder finder(contest);
  // The lambda holds the finder by reference, so the finder is declared first and outlives the
  // reader. Next is asked only after Finish, when the reader has seen the end of the text.
  logbook::AdifStreamReader reader([&finder](std::span<const logbook::AdifFieldView> f) { finder.AddRecord(f); });
  reader.Feed(adif);
  reader.Finish();
  return finder.Next();
}

// Field lengths come from the values, so "001" becomes <STX:3>001. An empty contestId or stx
// leaves its field out altogether, which is how the cases get records without a contest.
std::string Record(const std::string& contestId, const std::string& date, const std::string& time,
                   const std::string& stx) {
  std::string record = "<CALL:4>W1AW <QSO_DATE:" + std::to_string(date.size()) + ">" + date;
  record += " <TIME_ON:" + std::to_string(time.size()) + ">" + time;
  if (!contestId.empty()) record += " <CONTEST_ID:" + std::to_string(contestId.size()) + ">" + contestId;
  if (!stx.empty()) record += " <STX:" + std::to_string(stx.size()) + ">" + stx;
  return record + " <EOR>\r\n";
}

// The digits are a least width, never a limit: 12 at three digits gains one zero, while 1000 stays
// four characters long and loses nothing.
TEST(SerialText, PadsToTheDigitsAndKeepsWiderNumbers) {
  const struct {
    int number;
    int digits;
    const char* text;
  } cases[] = {
      {1, 3, "001"}, {12, 3, "012"}, {999, 3, "999"}, {1000, 3, "1000"}, {9999, 3, "9999"}, {10000, 3, "10000"},
      {5, 1, "5"},   {5, 4, "0005"}, {45, 2, "45"},   {7, 6, "000007"}, {0, 3, "000"},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::SerialText(c.number, c.digits), c.text) << c.number << "/" << c.digits;
}

// "000" must give 0 and not an empty result, since zero is still a number. Nine digits fit, ten
// are refused before an int could overflow, and a sign or a letter spoils the whole text.
TEST(SerialValue, ReadsWholeNumbersOnly) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"045", 45},        {"1", 1},           {"000", 0},           {" 12 ", 12},        {"999999999", 999999999},
      {"1000000000", {}}, {"", {}},           {"MA", {}},           {"12A", {}},         {"-3", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::SerialValue(c.text), c.value) << c.text;
}

// The highest number decides, not the latest: 1, 7, 3 gives 8. The first number matters only when
// no record counts, so 3 in the journal gives 4 even with a first number of 100. The record at
// 115959 lies one second before kStart.
TEST(NextSerial, FromTheContestsHighestSentNumber) {
  const struct {
    const char* what;
    std::string journal;
    int first;
    int next;
  } cases[] = {
      {"no records: the first number", "", 1, 1},
      {"no records, first 100", "", 100, 100},
      {"one record", Record("CQ-WPX-RTTY", "20270101", "120000", "001"), 1, 2},
      {"gaps: one more than the highest",
       Record("CQ-WPX-RTTY", "20270101", "1201", "001") + Record("CQ-WPX-RTTY", "20270101", "1202", "007") +
           Record("CQ-WPX-RTTY", "20270101", "1203", "003"),
       1, 8},
      {"another contest's records ignored",
       Record("CQ-WPX-RTTY", "20270101", "1201", "004") + Record("ARRL-RTTY", "20270101", "1202", "120"), 1, 5},
      {"records without a contest ignored", Record("", "20270101", "1201", "050"), 1, 1},
      {"before the start ignored: last year's contest",
       Record("CQ-WPX-RTTY", "20260101", "1200", "300") + Record("CQ-WPX-RTTY", "20270101", "115959", "200"), 1, 1},
      {"exactly at the start counts", Record("CQ-WPX-RTTY", "20270101", "120000", "010"), 1, 11},
      {"name in another case counts", Record("cq-wpx-rtty", "20270101", "1300", "021"), 1, 22},
      {"an STX that is no number ignored", Record("CQ-WPX-RTTY", "20270101", "1300", "A12"), 5, 5},
      {"below the first number still follows the journal", Record("CQ-WPX-RTTY", "20270101", "1300", "003"), 100, 4},
      {"9999 goes on at 10000", Record("CQ-WPX-RTTY", "20270101", "1300", "9999"), 1, 10000},
  };
  for (const auto& c : cases) EXPECT_EQ(NextOf(c.journal, Wpx(c.first)), c.next) << c.what;
}

// A contest without a name must not match a record without CONTEST_ID, or the 050 here would give
// 51.
TEST(NextSerial, NoContestHasNoRecords) {
  EXPECT_EQ(NextOf(Record("", "20270101", "1201", "050"), Contest{}), 1);
}

TEST(ContestSerial, AContactKeepsItsNumberUntilCleared) {
  ContestSerial serial;
  serial.Reset(1);
  EXPECT_EQ(serial.Shown(), 1);
  EXPECT_EQ(serial.Take("W1AW"), 1);
  EXPECT_EQ(serial.Take("W1AW"), 1);  // NR? sends the same number
  serial.Cleared();                   // never logged: the number goes back
  EXPECT_EQ(serial.Shown(), 1);
  EXPECT_EQ(serial.Take("K1ABC"), 1);
  // Logging alone does not move the number on; Cleared does, and only after a logged contact.
  serial.Logged("K1ABC");
  EXPECT_EQ(serial.Take("K1ABC"), 1);  // still the logged contact
  serial.Logged("K1ABC");              // logged again after a failure: the same number
  EXPECT_EQ(serial.Shown(), 1);
  serial.Cleared();
  EXPECT_EQ(serial.Shown(), 2);
  EXPECT_EQ(serial.Take("N2XYZ"), 2);
}

TEST(ContestSerial, AnotherCallAfterALoggedContactIsTheNextContact) {
  ContestSerial serial;
  serial.Reset(45);
  // Logged without an earlier Take still claims the shown number, so Held gives 45.
  serial.Logged("W1AW");
  EXPECT_EQ(serial.Held(), 45);
  EXPECT_EQ(serial.Take("K1ABC"), 46);
  serial.NewContact();  // not logged yet: it keeps 46
  EXPECT_EQ(serial.Held(), 46);
  serial.Logged("K1ABC");
  serial.NewContact();  // logged as a new contact of the same station
  EXPECT_EQ(serial.Take("K1ABC"), 47);
}

TEST(ContestSerial, ACorrectedCallLoggedAgainKeepsTheNumber) {
  ContestSerial serial;
  serial.Reset(12);
  EXPECT_EQ(serial.Take("W1AX"), 12);
  serial.Logged("W1AX");   // logged, DXbase did not take it
  // Hold keeps the number whatever the call is. Take with the corrected call would count as the
  // next contact after a logged one and give 13.
  EXPECT_EQ(serial.Hold(), 12);  // the call corrected to W1AW and logged again: the same contact
  serial.Logged("W1AW");
  EXPECT_EQ(serial.Take("W1AW"), 12);
  serial.Cleared();
  EXPECT_EQ(serial.Shown(), 13);
}

// Reset also drops the number held for W1AW, so nothing from the old run carries over.
TEST(ContestSerial, ResetStartsAgain) {
  ContestSerial serial;
  serial.Reset(9);
  serial.Take("W1AW");
  serial.Reset(1);
  EXPECT_EQ(serial.Held(), std::nullopt);
  EXPECT_EQ(serial.Shown(), 1);
}

}  // namespace
