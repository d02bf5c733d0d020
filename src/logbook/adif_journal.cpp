#include "logbook/adif_journal.h"

#include "logbook/adif_values.h"
#include "logbook/contest_serial.h"

#include <cstdint>
#include <vector>

namespace logbook {
namespace {

constexpr char kAdifVersion[] = "3.1.4";
constexpr char kProgramId[] = "KORVEN";
constexpr char kHeaderText[] = "KORVEN contact journal\r\n";
constexpr char kEndOfHeader[] = "<EOH>\r\n";
constexpr char kEndOfRecord[] = "<EOR>\r\n";
constexpr char kCommentSeparator[] = "; ";
constexpr std::size_t kMaxKilohertzDigits = 9;  // keeps the value in Hz far inside 64 bits
constexpr int kDigitsPerThousand = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// Whole kHz and the digits after the point of a frequency text, when it is a number.
struct Kilohertz {
  std::string whole;
  std::string fraction;
};

std::optional<Kilohertz> SplitKilohertz(std::string_view text) {
  const std::size_t point = text.find('.');
  Kilohertz parts;
  parts.whole = std::string(text.substr(0, point));
  if (point != std::string_view::npos) parts.fraction = std::string(text.substr(point + 1));
  if (parts.whole.empty() || !AllDigits(parts.whole) || !AllDigits(parts.fraction)) return std::nullopt;
  if (point != std::string_view::npos && parts.fraction.empty()) return std::nullopt;
  const std::size_t firstSignificant = parts.whole.find_first_not_of('0');
  parts.whole = firstSignificant == std::string::npos ? std::string() : parts.whole.substr(firstSignificant);
  if (parts.whole.size() > kMaxKilohertzDigits) return std::nullopt;
  if (parts.whole.empty() && parts.fraction.find_first_not_of('0') == std::string::npos) return std::nullopt;
  return parts;
}

std::uint64_t HertzOf(const Kilohertz& parts) {
  std::uint64_t hertz = 0;
  for (char c : parts.whole) hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
  std::string millis = parts.fraction.substr(0, kDigitsPerThousand);
  millis.resize(kDigitsPerThousand, '0');
  for (char c : millis) hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
  return hertz;
}

std::string TwoDigits(int value) {
  char text[3] = {static_cast<char>('0' + (value / 10) % 10), static_cast<char>('0' + value % 10), '\0'};
  return text;
}

std::string DateText(const UtcTime& time) {
  return TwoDigits(time.year / 100) + TwoDigits(time.year % 100) + TwoDigits(time.month) + TwoDigits(time.day);
}

std::string TimeText(const UtcTime& time) {
  return TwoDigits(time.hour) + TwoDigits(time.minute) + TwoDigits(time.second);
}

}  // namespace

std::string AdifField(std::string_view name, std::string_view value) {
  if (value.empty()) return std::string();
  std::string field = "<";
  field += name;
  field += ':';
  field += std::to_string(value.size());
  field += '>';
  field += value;
  field += ' ';
  return field;
}

std::string AdifHeader(const UtcTime& created) {
  std::string header = kHeaderText;
  header += AdifField("ADIF_VER", kAdifVersion);
  header += AdifField("CREATED_TIMESTAMP", DateText(created) + " " + TimeText(created));
  header += AdifField("PROGRAMID", kProgramId);
  header += kEndOfHeader;
  return header;
}

std::optional<std::string> MegahertzOf(std::string_view kilohertz) {
  const std::optional<Kilohertz> parts = SplitKilohertz(kilohertz);
  if (!parts) return std::nullopt;
  std::string whole = parts->whole;
  if (whole.size() < kDigitsPerThousand + 1) whole.insert(0, kDigitsPerThousand + 1 - whole.size(), '0');
  const std::size_t split = whole.size() - kDigitsPerThousand;
  std::string megahertz = whole.substr(0, split);
  const std::size_t firstSignificant = megahertz.find_first_not_of('0');
  megahertz = firstSignificant == std::string::npos ? "0" : megahertz.substr(firstSignificant);
  std::string fraction = whole.substr(split) + parts->fraction;
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) megahertz += "." + fraction;
  return megahertz;
}

std::optional<std::uint64_t> HertzOfKilohertz(std::string_view kilohertz) {
  const std::optional<Kilohertz> parts = SplitKilohertz(kilohertz);
  if (!parts) return std::nullopt;
  return HertzOf(*parts);
}

std::string BandOf(std::string_view frequency) {
  const std::optional<AdifFrequency> inBand = FrequencyInBand(frequency);
  return inBand ? inBand->band : std::string();
}

std::string AdifRecord(const QsoTexts& contact, const UtcTime& when) {
  // A slashed zero in a call or a grid is a digit, not a letter to fold.
  QsoTexts texts = contact;
  RestoreDigitZeros(texts);
  // Values that fail their field's rule go into the comment, so nothing typed is lost.
  std::vector<std::string> comment;
  if (!texts.notes.empty()) comment.push_back(texts.notes);
  const auto checked = [&comment](std::string_view label, const std::string& value, bool valid) {
    if (!value.empty() && !valid) comment.push_back(std::string(label) + " " + value);
    return valid ? value : std::string();
  };

  std::string record;
  record += AdifField("QSO_DATE", DateText(when));
  record += AdifField("TIME_ON", TimeText(when));
  record += AdifField("CALL", AsciiFolded(texts.call));
  record += AdifField("RST_RCVD", AsciiFolded(ReportOrDefault(texts.reportReceived)));
  record += AdifField("RST_SENT", AsciiFolded(ReportOrDefault(texts.reportSent)));
  const std::optional<AdifFrequency> frequency = FrequencyInBand(texts.frequency);
  checked("freq", texts.frequency, frequency.has_value());
  if (frequency) {
    record += AdifField("FREQ", frequency->megahertz);
    record += AdifField("BAND", frequency->band);
  }
  record += AdifField("MODE", kMode);
  record += AdifField("NAME", AsciiFolded(texts.name));
  record += AdifField("QTH", CaseQthAllWords(AsciiFolded(texts.qth)));
  record += AdifField("STATE", checked("state", texts.state, IsKnownStateCode(texts.state)));
  record += AdifField("GRIDSQUARE", checked("grid", texts.grid, IsLocator(texts.grid)));
  const std::optional<std::string> iota = IotaReference(texts.iota);
  checked("iota", texts.iota, iota.has_value());
  record += AdifField("IOTA", iota.value_or(std::string()));
  std::string joined;
  for (const std::string& part : comment) joined += (joined.empty() ? "" : kCommentSeparator) + part;
  record += AdifField("COMMENT", AsciiFolded(joined));
  if (!texts.contestId.empty()) {
    record += AdifField("CONTEST_ID", AsciiFolded(texts.contestId));
    record += AdifField("STX", texts.serialSent);
    const std::string exchange = AsciiFolded(texts.exchange);
    if (const std::optional<int> number = SerialValue(exchange)) {
      record += AdifField("SRX", std::to_string(*number));
    } else {
      record += AdifField("SRX_STRING", exchange);
    }
  }
  record += kEndOfRecord;
  return record;
}

std::optional<JournalPlace> AppendToJournal(const std::string& path, const QsoTexts& texts, const UtcTime& when) {
  return AppendRecord(path, AdifHeader(when), AdifRecord(texts, when));
}

std::optional<JournalPlace> AmendInJournal(const JournalPlace& place, const QsoTexts& texts, const UtcTime& when) {
  return RewriteLastRecord(place, AdifRecord(texts, when));
}

}  // namespace logbook
