#include <gtest/gtest.h>

#include <string>

#include "logbook/log_outcome.h"

namespace {

TEST(LogOutcome, MessageForEachOutcome) {
  const struct {
    bool logged;
    bool kept;
    const char* message;
  } cases[] = {
      {true, true, ""},
      {true, false, "The contact with W1AW was logged in DXbase but could not be written to the journal KORVEN.adi."},
      {false, true,
       "The contact with W1AW was not logged in DXbase: DXbase is not running or did not take it.\n"
       "It is kept in the journal KORVEN.adi. The QSO fields are left as they are."},
      {false, false,
       "The contact with W1AW was not logged in DXbase: DXbase is not running or did not take it.\n"
       "It could not be written to the journal KORVEN.adi either. The QSO fields are left as they are."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(logbook::LogOutcomeMessage("W1AW", c.logged, c.kept), c.message) << c.logged << c.kept;
}

}  // namespace
