#pragma once

// The contact journal: every logged contact appended to an ADIF 3 file, so a
// contact is kept even when DXbase does not take it. Field lengths count bytes.

#include <optional>
#include <string>
#include <string_view>

#include "logbook/qso_record.h"

namespace logbook {

inline constexpr char kJournalFileName[] = "KORVEN.adi";

// A moment in UTC.
struct UtcTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "<NAME:length>value" with the length in bytes; nothing for an empty value.
std::string AdifField(std::string_view name, std::string_view value);

// The file header, written once at the start of a new journal.
std::string AdifHeader(const UtcTime& created);

// One contact ending in "<EOR>", every value in ASCII. FREQ (MHz) and BAND
// come only from a frequency in an amateur band; a frequency, state, grid or
// IOTA that fails its rule goes into COMMENT after the notes ("grid CM8").
std::string AdifRecord(const QsoTexts& texts, const UtcTime& when);

// A frequency text in kHz ("14085", "3580.5") as MHz ("14.085", "3.5805"),
// or nothing when it is not a positive number.
std::optional<std::string> MegahertzOf(std::string_view kilohertz);

// The ADIF band ("20m") that holds a frequency text in kHz, or "".
std::string BandOf(std::string_view kilohertz);

// Appends one contact to the journal at `path`, with the header first when the
// file is new or empty: opened for appending, written in one piece, flushed and
// closed. False when any of that fails.
bool AppendToJournal(const std::string& path, const QsoTexts& texts, const UtcTime& when);

}  // namespace logbook
