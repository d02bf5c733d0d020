#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "logbook/adif_values.h"

namespace {

using namespace std::string_literals;

TEST(AdifValues, LettersFoldToPlainAscii) {
  const struct {
    std::string text;
    const char* ascii;
  } cases[] = {
      {"Jos\xE9", "Jose"},
      {"M\xFCller", "Muller"},
      {"Stra\xDF" "e", "Strasse"},
      {"\xD8rsted", "Orsted"},
      {"\xC6" "r\xF8", "AEro"},
      {"\xC5" "se \xE5", "Ase a"},
      {"\xD1" "u\xF1" "ez", "Nunez"},
      {"\xC7" "a\xE7", "Cac"},
      {"\x8A" "koda \x9A", "Skoda s"},
      {"\x8C" "uvre \x9C", "OEuvre oe"},
      {"\xDE" "orn \xFE", "THorn th"},
      {"\x93quoted\x94 \x91it\x92s\x92", "\"quoted\" 'it's'"},
      {"a\x96" "b\x97" "c", "a-b-c"},
      {"\xA0", " "},
      // Nothing printable stands for these.
      {"\x80 \x81 \xA4 \xF7 \xB0", "? ? ? ? ?"},
      {"tab\there\r\n", "tab?here??"},
      {"\x7F\x1F", "??"},
      {"W1AW <ok> ~ #", "W1AW <ok> ~ #"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::AsciiFolded(c.text), c.ascii) << c.text;
}

TEST(AdifValues, FoldedTextHoldsOnlyPrintableAscii) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string folded = logbook::AsciiFolded(std::string(1, static_cast<char>(byte)));
    ASSERT_FALSE(folded.empty()) << byte;
    for (const char c : folded) EXPECT_TRUE(c >= 32 && c <= 126) << byte;
  }
}

TEST(AdifValues, Locators) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"FN", true},       {"FN31", true},     {"FN31pr", true},   {"FN31PR", true},   {"fn31pr12", true},
      {"AA00AA00", true}, {"RR99XX99", true}, {"SR99", false},    {"RS99", false},    {"FN31PY", false},
      {"F", false},       {"CM8", false},     {"CM87U", false},   {"CM87UXA", false}, {"CM87UX1", false},
      {"FN31PR1A", false}, {"31FN", false},   {"FNA1", false},    {"", false},        {"FN31PR123", false},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::IsLocator(c.text), c.valid) << c.text;
}

TEST(AdifValues, IotaReferences) {
  const struct {
    const char* text;
    std::optional<std::string> reference;
  } cases[] = {
      {"EU005", "EU-005"},   {"EU-005", "EU-005"}, {"na001", "NA-001"},   {"AF999", "AF-999"},
      {"AN000", "AN-000"},   {"AS123", "AS-123"},  {"OC001", "OC-001"},   {"SA042", "SA-042"},
      {"XX123", std::nullopt}, {"EU05", std::nullopt}, {"EU0055", std::nullopt}, {"EU-05", std::nullopt},
      {"EU 005", std::nullopt}, {"EUA05", std::nullopt}, {"E", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(logbook::IotaReference(c.text), c.reference) << c.text;
}

TEST(AdifValues, StateCodes) {
  for (const char* code : {"AK", "CT", "NY", "TX", "WY", "WV", "MO", "MS"}) EXPECT_TRUE(logbook::IsKnownStateCode(code)) << code;
  for (const char* text : {"", "T", "ny", "DC", "ZZ", "NYC", "NEW YORK"}) EXPECT_FALSE(logbook::IsKnownStateCode(text)) << text;
}

TEST(AdifValues, FrequencyInKilohertzOrPlainlyInMegahertz) {
  const struct {
    const char* text;
    const char* megahertz;  // "" when the frequency is in no band
    const char* band;
  } cases[] = {
      {"14085", "14.085", "20m"},   {"3580.5", "3.5805", "80m"}, {"14.085", "14.085", "20m"},
      {"7.04", "7.04", "40m"},      {"1.84", "1.84", "160m"},    {"28.08", "28.08", "10m"},
      {"50.3", "50.3", "6m"},       {"144.3", "144.3", "2m"},    {"14", "14", "20m"},
      {"14.35", "14.35", "20m"},    {"14.0855", "14.0855", "20m"},
      // 136 kHz lies in 2190 m itself: taken as kHz.
      {"136", "0.136", "2190m"},
      {"14000", "14", "20m"},       {"14350", "14.35", "20m"},   {"14350.001", "", ""},
      {"14.351", "", ""},           {"12000", "", ""},           {"12", "", ""},
      {"14O85", "", ""},            {"", "", ""},                {"-14085", "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<logbook::AdifFrequency> frequency = logbook::FrequencyInBand(c.text);
    if (*c.megahertz == '\0') {
      EXPECT_FALSE(frequency) << c.text;
      continue;
    }
    ASSERT_TRUE(frequency) << c.text;
    EXPECT_EQ(frequency->megahertz, c.megahertz) << c.text;
    EXPECT_EQ(frequency->band, c.band) << c.text;
  }
}

}  // namespace
