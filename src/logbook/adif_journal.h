#pragma once

// The contact journal: every logged contact appended to an ADIF 3 file, so a
// contact is kept even when DXbase does not take it. Field lengths count bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logbook/journal_file.h"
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
// The QTH keeps all its words, cased as for DXbase, without a trailing blank.
// A contest's contact adds CONTEST_ID, STX and, for the exchange received,
// SRX when it is a whole number ("045" is 45) or SRX_STRING otherwise.
std::string AdifRecord(const QsoTexts& texts, const UtcTime& when);

// A frequency text in kHz ("14085", "3580.5") as MHz ("14.085", "3.5805"),
// or nothing when it is not a positive number.
std::optional<std::string> MegahertzOf(std::string_view kilohertz);

// The Hz of a frequency text in kHz ("14085", "3580.5"), or nothing.
std::optional<std::uint64_t> HertzOfKilohertz(std::string_view kilohertz);

// The ADIF band ("20m") of a frequency text as the QSO field holds it, read
// as FrequencyInBand reads it (kHz or MHz, a decimal comma, blanks), or "".
// The journal, the worked-before index and the flag all read it this way.
std::string BandOf(std::string_view frequency);

// Appends one contact to the journal at `path`, with the header first when the
// file is new or empty, and has it on the device. Where it landed, or nothing
// when it could not be written (the file is then as it was).
std::optional<JournalPlace> AppendToJournal(const std::string& path, const QsoTexts& texts, const UtcTime& when);

// Rewrites the contact at `place`, still the journal's last record, with its
// corrected texts; nothing when it is no longer the last or the write failed.
std::optional<JournalPlace> AmendInJournal(const JournalPlace& place, const QsoTexts& texts, const UtcTime& when);

}  // namespace logbook
