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
       "The contact with W1AW was logged in DXbase but could not be written to the journal C:\\Log\\KORVEN.adi."},
      {DxbaseAnswer::kAbsent, true,
       "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
       "It is kept in the journal KORVEN.adi. The QSO fields are left as they are."},
      {DxbaseAnswer::kAbsent, false,
       "The contact with W1AW was not logged in DXbase: DXbase is not running.\n"
       "It could not be written to the journal C:\\Log\\KORVEN.adi either. The QSO fields are left as they are."},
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
       "The contact could not be written to the journal C:\\Log\\KORVEN.adi either. The QSO fields are left as they are."},
      {DxbaseAnswer::kNotSent, true, ""},
      {DxbaseAnswer::kNotSent, false,
       "The contact with W1AW was not sent to DXbase again but could not be written to the journal "
       "C:\\Log\\KORVEN.adi."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(logbook::LogOutcomeMessage("W1AW", c.dxbase, c.kept, "C:\\Log\\KORVEN.adi"), c.message)
        << static_cast<int>(c.dxbase) << " " << c.kept;
}

TEST(LogOutcome, QuestionsNameTheCallTimeAndBand) {
  const logbook::UtcTime at{2026, 11, 2, 14, 2, 59};
  EXPECT_EQ(logbook::LogAgainQuestion("K1ABC", at, "20m"),
            "K1ABC was logged at 14:02 on 20m. Log it again as a new contact?");
  EXPECT_EQ(logbook::LogAgainQuestion("K1ABC", {2026, 11, 2, 0, 0, 0}, ""),
            "K1ABC was logged at 00:00. Log it again as a new contact?");
  EXPECT_EQ(logbook::SendAgainQuestion("K1ABC", at),
            "DXbase did not answer for K1ABC at 14:02 and may have logged it late. Send it again?");
  EXPECT_EQ(logbook::SendAgainQuestion("K1ABC", {2026, 11, 2, 23, 59, 0}),
            "DXbase did not answer for K1ABC at 23:59 and may have logged it late. Send it again?");
}

TEST(LogOutcome, StatusTexts) {
  EXPECT_EQ(logbook::LogStatusText("K1ABC", "", true, "C:\\KORVEN.adi"), "No band for K1ABC: type the frequency");
  EXPECT_EQ(logbook::LogStatusText("K1ABC", "20m", true, "C:\\KORVEN.adi"), "");
  EXPECT_EQ(logbook::LogStatusText("K1ABC", "", false, "C:\\KORVEN.adi"), "Cannot write the journal C:\\KORVEN.adi");
  EXPECT_EQ(logbook::LogStatusText("K1ABC", "20m", false, "C:\\KORVEN.adi"), "Cannot write the journal C:\\KORVEN.adi");
}

}  // namespace
