// Builds the DXbase record and the journal record of arbitrary field texts.
// The DXbase record always has fifteen fields with no "#" inside one; the
// journal record reads back whole with the separate ADIF reader, every value
// in ASCII 32..126, the call, name, reports and mode as written, and every
// checked field either valid or kept in the comment.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "logbook/adif_values.h"
#include "logbook/qso_record.h"
#include "support/fuzz_input.h"
#include "support/property.h"

namespace {

constexpr std::size_t kMostField = 60;

bool Printable(const std::string& text) {
  for (const char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

std::size_t Count(const std::string& text, char c) {
  std::size_t count = 0;
  for (const char d : text) count += d == c ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  const bool noFrequency = input.Flag();
  logbook::QsoTexts texts;
  for (std::string* field : {&texts.call, &texts.name, &texts.reportReceived, &texts.reportSent, &texts.frequency,
                             &texts.qth, &texts.state, &texts.grid, &texts.iota, &texts.notes})
    *field = input.Text(kMostField);
  const logbook::UtcTime when{2000 + input.Byte() % 100, 1 + input.Byte() % 12, 1 + input.Byte() % 28,
                              input.Byte() % 24, input.Byte() % 60, input.Byte() % 60};

  const std::string record = logbook::BuildQsoRecord(texts, noFrequency);
  KORVEN_REQUIRE(Count(record, '#') == static_cast<std::size_t>(logbook::kRecordFieldCount));
  KORVEN_REQUIRE(!record.empty() && record.back() == '#');

  const logbook::AdifContents journal = logbook::ParseAdif(logbook::AdifHeader(when) + logbook::AdifRecord(texts, when));
  KORVEN_REQUIRE(journal.damaged == 0);
  KORVEN_REQUIRE(journal.records.size() == 1);
  std::map<std::string, std::string> fields;
  for (const auto& [name, value] : journal.records[0].fields) {
    KORVEN_REQUIRE(Printable(value));
    KORVEN_REQUIRE(!value.empty());
    KORVEN_REQUIRE(fields.emplace(name, value).second);  // each field once
  }
  logbook::QsoTexts digits = texts;
  logbook::RestoreDigitZeros(digits);
  const auto value = [&fields](const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  };
  KORVEN_REQUIRE(value("CALL") == logbook::AsciiFolded(digits.call));
  KORVEN_REQUIRE(value("NAME") == logbook::AsciiFolded(digits.name));
  KORVEN_REQUIRE(value("RST_RCVD") == logbook::AsciiFolded(logbook::ReportOrDefault(digits.reportReceived)));
  KORVEN_REQUIRE(value("MODE") == "RTTY");
  KORVEN_REQUIRE(value("GRIDSQUARE").empty() || logbook::IsLocator(value("GRIDSQUARE")));
  KORVEN_REQUIRE(value("STATE").empty() || logbook::IsKnownStateCode(value("STATE")));
  KORVEN_REQUIRE(value("IOTA").empty() || logbook::IotaReference(value("IOTA")) == value("IOTA"));
  KORVEN_REQUIRE(value("FREQ").empty() == value("BAND").empty());
  // Nothing typed is lost: a checked value that is not in its field is in the comment.
  if (!digits.grid.empty() && value("GRIDSQUARE").empty())
    KORVEN_REQUIRE(value("COMMENT").find("grid " + logbook::AsciiFolded(digits.grid)) != std::string::npos);
  if (!digits.frequency.empty() && value("FREQ").empty())
    KORVEN_REQUIRE(value("COMMENT").find("freq " + logbook::AsciiFolded(digits.frequency)) != std::string::npos);
  return 0;
}
