#include "logbook/qso_record.h"

#include <algorithm>

namespace logbook {
namespace {

constexpr char kSlashedZero = '\xD8';
constexpr std::size_t kDashedIotaLength = 6;
constexpr std::size_t kDroppedIotaIndex = 2;
constexpr int kQthWords = 5;
constexpr char kBlank = ' ';

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void AppendField(std::string& record, std::string_view text) {
  record += text;
  record += kFieldEnd;
}

}  // namespace

std::string WithDigitZeros(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), kSlashedZero, '0');
  return result;
}

void RestoreDigitZeros(QsoTexts& texts) {
  for (std::string* text : {&texts.grid, &texts.name, &texts.iota, &texts.call, &texts.qth, &texts.notes,
                            &texts.frequency, &texts.exchange})
    *text = WithDigitZeros(*text);
}

std::string ReportOrDefault(std::string_view report) {
  return report.empty() ? std::string(kDefaultReport) : std::string(report);
}

std::string RecordIota(std::string_view iota) {
  if (iota.size() != kDashedIotaLength) return std::string(iota);
  std::string result(iota);
  result.erase(kDroppedIotaIndex, 1);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Lower);
  return result;
}

namespace {

// The first `words` blank-ended words (all with a negative count), each
// capitalised after the whole text is lowered.
std::string CapitalisedWords(std::string_view qth, int words) {
  const std::string lower = LowerCase(qth);
  std::string result;
  std::size_t start = 0;
  for (int word = 0; (words < 0 || word < words) && start < lower.size(); ++word) {
    const std::size_t blank = lower.find(kBlank, start);
    const std::size_t end = blank == std::string::npos ? lower.size() : blank + 1;
    result += Upper(lower[start]);
    result.append(lower, start + 1, end - start - 1);
    start = end;
  }
  return result;
}

}  // namespace

std::string CaseQth(std::string_view qth) {
  return CapitalisedWords(qth, kQthWords);
}

std::string CaseQthAllWords(std::string_view qth) {
  std::string result = CapitalisedWords(qth, -1);
  result.erase(result.find_last_not_of(kBlank) + 1);
  return result;
}

std::string WithoutFieldEnds(std::string_view text) {
  std::string result(text);
  result.erase(std::remove(result.begin(), result.end(), kFieldEnd), result.end());
  return result;
}

std::string RecordNotes(const QsoTexts& texts) {
  std::string notes = LowerCase(WithoutFieldEnds(texts.notes));
  if (!texts.contestId.empty() && !texts.serialSent.empty()) {
    std::string exchange = "Nr " + WithoutFieldEnds(texts.serialSent);
    const std::string received = WithoutFieldEnds(texts.exchange);
    if (!received.empty()) exchange += "/" + received;
    notes = exchange + kBlank + notes;
  }
  if (notes.size() > kRecordNotesLength) notes.resize(kRecordNotesLength);
  return notes;
}

std::string BuildQsoRecord(const QsoTexts& texts, bool noFrequency) {
  std::string record;
  AppendField(record, WithoutFieldEnds(texts.call));
  AppendField(record, ReportOrDefault(WithoutFieldEnds(texts.reportReceived)));
  AppendField(record, ReportOrDefault(WithoutFieldEnds(texts.reportSent)));
  AppendField(record, noFrequency ? std::string() : WithoutFieldEnds(texts.frequency));
  AppendField(record, WithoutFieldEnds(texts.name));
  AppendField(record, kMode);
  AppendField(record, WithoutFieldEnds(texts.grid));
  AppendField(record, RecordIota(WithoutFieldEnds(texts.iota)));
  AppendField(record, RecordNotes(texts));
  AppendField(record, CaseQth(WithoutFieldEnds(texts.qth)));
  AppendField(record, WithoutFieldEnds(texts.state));
  for (int reserved = 11; reserved < kRecordFieldCount; ++reserved) AppendField(record, "");
  return record;
}

}  // namespace logbook
