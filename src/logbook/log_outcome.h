#pragma once

// What the operator is told after Log QSO, when anything went wrong.

#include <string>
#include <string_view>

namespace logbook {

// The message for a contact that DXbase did not take or the journal could not
// keep, or "" when both have it.
std::string LogOutcomeMessage(std::string_view call, bool loggedInDxbase, bool keptInJournal);

}  // namespace logbook
