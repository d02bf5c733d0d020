#pragma once

// What the operator is told and asked around Log QSO.

#include <string>
#include <string_view>

#include "logbook/adif_journal.h"

namespace logbook {

// How the hand-over to DXbase ended.
enum class DxbaseAnswer {
  kTaken,     // DXbase handled the record
  kNotSent,   // the operator chose not to send it again
  kAbsent,    // no DXbase window
  kTimedOut,  // DXbase did not answer in time: it may still log the contact
  kRefused,   // the message could not be delivered (the window went away)
};

// Seconds DXbase has to answer, as the operator is told.
inline constexpr int kDxbaseAnswerSeconds = 4;

// The message for the operator, or "" when there is nothing to say: DXbase
// has the contact and the journal too, or the operator chose not to send it.
// `journalPath` names the journal that could not be written.
std::string LogOutcomeMessage(std::string_view call, DxbaseAnswer dxbase, bool keptInJournal,
                              std::string_view journalPath);

// "K1ABC was logged at 14:02 on 20m. Log it again as a new contact?" (no
// band: "... at 14:02. Log it ...").
std::string LogAgainQuestion(std::string_view call, const UtcTime& loggedAt, std::string_view band);

// "DXbase did not answer for K1ABC at 14:02 and may have logged it late. Send it again?"
std::string SendAgainQuestion(std::string_view call, const UtcTime& loggedAt);

// The first status pane's words after Log QSO: the journal that cannot be
// written, else a contact without a band, else "".
std::string LogStatusText(std::string_view call, std::string_view band, bool keptInJournal,
                          std::string_view journalPath);

}  // namespace logbook
