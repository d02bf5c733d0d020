#pragma once

// What the operator is told after Log QSO, when anything went wrong.

#include <string>
#include <string_view>

namespace logbook {

// How the hand-over to DXbase ended.
enum class DxbaseAnswer {
  kTaken,         // DXbase handled the record
  kAlreadyTaken,  // DXbase had this contact already; it was not sent again
  kAbsent,        // no DXbase window
  kTimedOut,      // DXbase did not answer in time: it may still log the contact
  kRefused,       // the message could not be delivered (the window went away)
};

// Seconds DXbase has to answer, as the operator is told.
inline constexpr int kDxbaseAnswerSeconds = 4;

// The message for the operator, or "" when DXbase and the journal both have the contact.
std::string LogOutcomeMessage(std::string_view call, DxbaseAnswer dxbase, bool keptInJournal);

}  // namespace logbook
