#include "logbook/log_outcome.h"

#include "logbook/adif_journal.h"

namespace logbook {

std::string LogOutcomeMessage(std::string_view call, bool loggedInDxbase, bool keptInJournal) {
  const std::string contact = "The contact with " + std::string(call);
  const std::string journal = std::string("the journal ") + kJournalFileName;
  if (loggedInDxbase && keptInJournal) return std::string();
  if (loggedInDxbase) return contact + " was logged in DXbase but could not be written to " + journal + ".";
  const std::string notLogged =
      contact + " was not logged in DXbase: DXbase is not running or did not take it.\n";
  if (keptInJournal) return notLogged + "It is kept in " + journal + ". The QSO fields are left as they are.";
  return notLogged + "It could not be written to " + journal + " either. The QSO fields are left as they are.";
}

}  // namespace logbook
