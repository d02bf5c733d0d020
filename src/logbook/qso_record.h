#pragma once

// The QSO record handed to DXbase: fifteen fields, each followed by one "#".
// Texts are single-byte Windows-1252; case folding touches only a-z and A-Z,
// so the slashed zero (0xD8) and other letters above 0x7F never change.

#include <string>
#include <string_view>

namespace logbook {

// The contact as the QSO fields hold it.
struct QsoTexts {
  std::string call;
  std::string name;
  std::string reportReceived;  // RSTR
  std::string reportSent;      // RSTS
  std::string frequency;       // kHz, as typed or reported by the engine
  std::string qth;
  std::string state;
  std::string grid;
  std::string iota;
  std::string notes;
  // In a contest: its ADIF CONTEST_ID, the serial number sent and the exchange received.
  std::string contestId;
  std::string serialSent;  // as sent ("012")
  std::string exchange;

  bool operator==(const QsoTexts&) const = default;
};

inline constexpr char kDefaultReport[] = "599";
inline constexpr char kMode[] = "RTTY";
inline constexpr char kFieldEnd = '#';
inline constexpr int kRecordFieldCount = 15;
inline constexpr std::size_t kRecordNotesLength = 50;
// The WM_COPYDATA dwData by which DXbase knows a QSO record.
inline constexpr unsigned long kDxbaseRecordData = 10001;

// The text with every slashed zero (0xD8) turned back into the digit 0.
std::string WithDigitZeros(std::string_view text);

// Turns the slashed zeros back into digits in the call, name, frequency, QTH,
// grid, IOTA, notes and exchange; reports and state stay as they are.
void RestoreDigitZeros(QsoTexts& texts);

// The report, or "599" when it is empty.
std::string ReportOrDefault(std::string_view report);

// A six-character IOTA text without its third character; any other unchanged.
std::string RecordIota(std::string_view iota);

// Lower case, then the first character of each of the first five blank-ended
// words in upper case; words after the fifth are dropped.
std::string CaseQth(std::string_view qth);
// The same casing with every word kept and no trailing blank: the journal's QTH.
std::string CaseQthAllWords(std::string_view qth);

std::string LowerCase(std::string_view text);

// The text without any "#", which would end the field early in the record.
std::string WithoutFieldEnds(std::string_view text);

// The notes field of the record for DXbase.
std::string RecordNotes(const QsoTexts& texts);

// The record for DXbase. Each field's text loses its "#" first; the frequency
// field is empty when `noFrequency` is set. In a contest the notes begin with
// "Nr 012/045 " (sent/received), the whole within the notes' 50 characters.
std::string BuildQsoRecord(const QsoTexts& texts, bool noFrequency);

}  // namespace logbook
