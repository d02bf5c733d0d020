#include <gtest/gtest.h>

#include <string>

#include "logbook/qso_record.h"
#include "native/logbook/sample_contact.h"

namespace {

using logbook::QsoTexts;
using logbooktest::Contact;
using namespace std::string_literals;

struct RecordCase {
  const char* what;
  QsoTexts texts;
  bool noFrequency;
  std::string record;
};

// As Log QSO does it: slashed zeros back first, then the record.
std::string RecordOf(QsoTexts texts, bool noFrequency) {
  logbook::RestoreDigitZeros(texts);
  return logbook::BuildQsoRecord(texts, noFrequency);
}

template <typename Change>
QsoTexts ContactWith(Change change) {
  QsoTexts texts = Contact();
  change(texts);
  return texts;
}

TEST(QsoRecord, DxbaseKnowsTheRecordByItsDataNumber) {
  EXPECT_EQ(logbook::kDxbaseRecordData, 10001ul);
  EXPECT_EQ(logbook::kFieldEnd, '#');
}

TEST(QsoRecord, FifteenFieldsForEachCase) {
  const RecordCase cases[] = {
      {"every field", Contact(), false, "W1AW#579#559#14085#Hiram#RTTY#FN31#NA001#first qso#Newington#CT#####"},
      {"slashed zeros in the seven texts, not in reports or state",
       ContactWith([](QsoTexts& t) {
         t.call = "G\xD8XYZ";
         t.name = "Bo\xD8";
         t.frequency = "7\xD8" "3\xD8";
         t.qth = "AREA 5\xD8";
         t.grid = "JO\xD8" "1";
         t.iota = "EU\xD8\xD8" "5";
         t.notes = "F\xD8R YOU";
         t.reportReceived = "5\xD8" "9";
         t.reportSent = "\xD8";
         t.state = "\xD8";
       }),
       false, "G0XYZ#5\xD8" "9#\xD8#7030#Bo0#RTTY#JO01#EU005#f0r you#Area 50#\xD8#####"s},
      {"six-character IOTA loses its third character", ContactWith([](QsoTexts& t) { t.iota = "EU-005"; }), false,
       "W1AW#579#559#14085#Hiram#RTTY#FN31#EU005#first qso#Newington#CT#####"},
      {"QTH cased word by word", ContactWith([](QsoTexts& t) { t.qth = "NEW york CITY"; }), false,
       "W1AW#579#559#14085#Hiram#RTTY#FN31#NA001#first qso#New York City#CT#####"},
      {"seven-word QTH keeps five", ContactWith([](QsoTexts& t) { t.qth = "LA PAZ DE LA ISLA DEL MAR"; }), false,
       "W1AW#579#559#14085#Hiram#RTTY#FN31#NA001#first qso#La Paz De La Isla #CT#####"},
      {"no frequency to DXbase", Contact(), true,
       "W1AW#579#559##Hiram#RTTY#FN31#NA001#first qso#Newington#CT#####"},
      {"empty reports", ContactWith([](QsoTexts& t) { t.reportReceived.clear(); t.reportSent.clear(); }), false,
       "W1AW#599#599#14085#Hiram#RTTY#FN31#NA001#first qso#Newington#CT#####"},
      {"# left out of every field",
       ContactWith([](QsoTexts& t) {
         t.notes = "QSL VIA #BUREAU#";
         t.call = "W1#AW";
         t.reportReceived = "#";
         t.qth = "NEW#TON";
         t.iota = "EU#005";
       }),
       false, "W1AW#599#559#14085#Hiram#RTTY#FN31#EU005#qsl via bureau#Newton#CT#####"},
      {"letters from 0x80 keep their case",
       ContactWith([](QsoTexts& t) {
         t.qth = "S\xC9TE";
         t.notes = "\xC0 BIENT\xD4T";
         t.name = "Ren\xC9";
       }),
       false, "W1AW#579#559#14085#Ren\xC9#RTTY#FN31#NA001#\xC0 bient\xD4t#S\xC9te#CT#####"s},
      {"only the call", ContactWith([](QsoTexts& t) { t = QsoTexts{}; t.call = "K1ABC"; }), false,
       "K1ABC#599#599###RTTY##########"},
  };
  for (const RecordCase& c : cases) EXPECT_EQ(RecordOf(c.texts, c.noFrequency), c.record) << c.what;
}

TEST(QsoRecord, RestoresDigitZerosOnlyWhereTheyAreLogged) {
  QsoTexts texts;
  texts.call = "\xD8";
  texts.name = "\xD8";
  texts.reportReceived = "\xD8";
  texts.reportSent = "\xD8";
  texts.frequency = "\xD8";
  texts.qth = "\xD8";
  texts.state = "\xD8";
  texts.grid = "\xD8";
  texts.iota = "\xD8";
  texts.notes = "\xD8\xD8";
  logbook::RestoreDigitZeros(texts);
  EXPECT_EQ(texts.call, "0");
  EXPECT_EQ(texts.name, "0");
  EXPECT_EQ(texts.reportReceived, "\xD8");
  EXPECT_EQ(texts.reportSent, "\xD8");
  EXPECT_EQ(texts.frequency, "0");
  EXPECT_EQ(texts.qth, "0");
  EXPECT_EQ(texts.state, "\xD8");
  EXPECT_EQ(texts.grid, "0");
  EXPECT_EQ(texts.iota, "0");
  EXPECT_EQ(texts.notes, "00");
}

TEST(QsoRecord, IotaShortenedOnlyAtSixCharacters) {
  const struct {
    const char* iota;
    const char* sent;
  } cases[] = {{"", ""}, {"EU005", "EU005"}, {"EU-005", "EU005"}, {"NA1234", "NA234"}, {"EU-0055", "EU-0055"}};
  for (const auto& c : cases) EXPECT_EQ(logbook::RecordIota(c.iota), c.sent) << c.iota;
}

TEST(QsoRecord, QthCasing) {
  const struct {
    const char* qth;
    const char* cased;
  } cases[] = {
      {"", ""},
      {"NEW york CITY", "New York City"},
      {"PARIS", "Paris"},
      {"PARIS ", "Paris "},
      {" PARIS", " Paris"},
      {"A  B", "A  B"},
      {"A B C D E", "A B C D E"},
      {"A B C D E F", "A B C D E "},
      {"LA PAZ DE LA ISLA DEL MAR", "La Paz De La Isla "},
      {"\xD8SLO 1ST", "\xD8slo 1st"},
      {"\xC9TAPLES", "\xC9taples"},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::CaseQth(c.qth), c.cased) << c.qth;
}

TEST(QsoRecord, LowerCaseTouchesOnlyLettersAToZ) {
  EXPECT_EQ(logbook::LowerCase("AZaz@[`{\xC0\xC9\xD8\xDE"), "azaz@[`{\xC0\xC9\xD8\xDE");
}

TEST(QsoRecord, WithoutFieldEnds) {
  EXPECT_EQ(logbook::WithoutFieldEnds(""), "");
  EXPECT_EQ(logbook::WithoutFieldEnds("###"), "");
  EXPECT_EQ(logbook::WithoutFieldEnds("#A#B#"), "AB");
}

}  // namespace
