#include "logbook/log_outcome.h"

#include "logbook/adif_journal.h"

namespace logbook {

std::string LogOutcomeMessage(std::string_view call, DxbaseAnswer dxbase, bool keptInJournal) {
  const std::string contact = "The contact with " + std::string(call);
  const std::string journal = std::string("the journal ") + kJournalFileName;
  const std::string fieldsKept = " The QSO fields are left as they are.";
  switch (dxbase) {
    case DxbaseAnswer::kTaken:
      if (keptInJournal) return std::string();
      return contact + " was logged in DXbase but could not be written to " + journal + ".";
    case DxbaseAnswer::kAlreadyTaken:
      return contact + " is already logged in DXbase, so it was not sent again." +
             (keptInJournal ? std::string() : " It could not be written to " + journal + ".") +
             " Change or clear the QSO fields before logging another contact.";
    case DxbaseAnswer::kTimedOut:
      return "DXbase did not answer within " + std::to_string(kDxbaseAnswerSeconds) + " seconds. It may still log " +
             std::string(call) + " when it catches up: check DXbase before logging this contact again.\n" +
             (keptInJournal ? "The contact is kept in " + journal + "."
                            : "The contact could not be written to " + journal + " either.") +
             fieldsKept;
    case DxbaseAnswer::kAbsent:
    case DxbaseAnswer::kRefused:
      break;
  }
  const std::string reason = dxbase == DxbaseAnswer::kAbsent ? "DXbase is not running" : "DXbase did not take it";
  return contact + " was not logged in DXbase: " + reason + ".\n" +
         (keptInJournal ? "It is kept in " + journal + "." : "It could not be written to " + journal + " either.") +
         fieldsKept;
}

}  // namespace logbook
