#include <gtest/gtest.h>

#include <string>

#include "logbook/log_outcome.h"

namespace {

using logbook::DxbaseAnswer;

TEST(LogOutcome, MessageForEachOutcome) {
  const struct {
    DxbaseAnswer dxbase;
    bool kept;
    const char* message;
  } cases[] = {
      {DxbaseAnswer::kTaken, true, ""},
      {DxbaseAnswer::kTaken, false,
       "The contact with W1AW was logged in DXbase but could not be written to the journal KORVEN.adi."},
      {DxbaseAnswer::kAbsent, true,
       "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
       "It is kept in the journal KORVEN.adi. The QSO fields are left as they are."},
      {DxbaseAnswer::kAbsent, false,
       "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
       "It could not be written to the journal KORVEN.adi either. The QSO fields are left as they are."},
      {DxbaseAnswer::kRefused, true,
       "The contact with W1AW was not logged in DXbase: DXbase did not take it.\n"
       "It is kept in the journal KORVEN.adi. The QSO fields are left as they are."},
      {DxbaseAnswer::kTimedOut, true,
       "DXbase did not answer within 4 seconds. It may still log W1AW when it catches up: "
       "check DXbase before logging this contact again.\n"
       "The contact is kept in the journal KORVEN.adi. The QSO fields are left as they are."},
      {DxbaseAnswer::kTimedOut, false,
       "DXbase did not answer within 4 seconds. It may still log W1AW when it catches up: "
       "check DXbase before logging this contact again.\n"
       "The contact could not be written to the journal KORVEN.adi either. The QSO fields are left as they are."},
      {DxbaseAnswer::kAlreadyTaken, true,
       "The contact with W1AW is already logged in DXbase, so it was not sent again. "
       "Change or clear the QSO fields before logging another contact."},
      {DxbaseAnswer::kAlreadyTaken, false,
       "The contact with W1AW is already logged in DXbase, so it was not sent again. It could not be written to "
       "the journal KORVEN.adi. Change or clear the QSO fields before logging another contact."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(logbook::LogOutcomeMessage("W1AW", c.dxbase, c.kept), c.message)
        << static_cast<int>(c.dxbase) << " " << c.kept;
}

}  // namespace
