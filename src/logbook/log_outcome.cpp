#include "logbook/log_outcome.h"

#include <cstdio>

namespace logbook {
namespace {

// "14:02"
std::string HoursMinutes(const UtcTime& time) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 100, time.minute % 100);
  return text;
}

}  // namespace

std::string LogOutcomeMessage(std::string_view call, DxbaseAnswer dxbase, bool keptInJournal,
                              std::string_view journalPath) {
  const std::string contact = "The contact with " + std::string(call);
  const std::string kept = std::string("the journal ") + kJournalFileName;
  const std::string failed = "the journal " + std::string(journalPath);
  const std::string fieldsKept = " The QSO fields are left as they are.";
  switch (dxbase) {
    case DxbaseAnswer::kTaken:
    case DxbaseAnswer::kNotSent:
      if (keptInJournal) return std::string();
      return contact + (dxbase == DxbaseAnswer::kTaken ? " was logged in DXbase" : " was not sent to DXbase again") +
             " but could not be written to " + failed + ".";
    case DxbaseAnswer::kTimedOut:
      return "DXbase did not answer within " + std::to_string(kDxbaseAnswerSeconds) + " seconds. It may still log " +
             std::string(call) + " when it catches up: check DXbase before logging this contact again.\n" +
             (keptInJournal ? "The contact is kept in " + kept + "."
                            : "The contact could not be written to " + failed + " either.") +
             fieldsKept;
    case DxbaseAnswer::kAbsent:
    case DxbaseAnswer::kRefused:
      break;
  }
  const std::string reason = dxbase == DxbaseAnswer::kAbsent ? "DXbase is not running" : "DXbase did not take it";
  return contact + " was not logged in DXbase: " + reason + ".\n" +
         (keptInJournal ? "It is kept in " + kept + "." : "It could not be written to " + failed + " either.") +
         fieldsKept;
}

std::string LogAgainQuestion(std::string_view call, const UtcTime& loggedAt, std::string_view band) {
  std::string question = std::string(call) + " was logged at " + HoursMinutes(loggedAt);
  if (!band.empty()) question += " on " + std::string(band);
  return question + ". Log it again as a new contact?";
}

std::string SendAgainQuestion(std::string_view call, const UtcTime& loggedAt) {
  return "DXbase did not answer for " + std::string(call) + " at " + HoursMinutes(loggedAt) +
         " and may have logged it late. Send it again?";
}

std::string LogStatusText(std::string_view call, std::string_view band, bool keptInJournal,
                          std::string_view journalPath) {
  if (!keptInJournal) return "Cannot write the journal " + std::string(journalPath);
  if (band.empty()) return "No band for " + std::string(call) + ": type the frequency";
  return std::string();
}

}  // namespace logbook
