#include <gtest/gtest.h>

#include "logbook/logged_contact.h"
#include "native/logbook/sample_contact.h"

namespace {

using logbook::LoggedContact;
using logbook::QsoTexts;
using logbooktest::Contact;

TEST(LoggedContact, TheSameContactIsKnownUntilTheFieldsAreCleared) {
  LoggedContact logged;
  const QsoTexts contact = Contact();
  EXPECT_FALSE(logged.InJournal(contact));
  EXPECT_FALSE(logged.InDxbase(contact));

  logged.NoteInJournal(contact);
  EXPECT_TRUE(logged.InJournal(contact));
  EXPECT_FALSE(logged.InDxbase(contact));  // DXbase failed: it is tried again
  logged.NoteInDxbase(contact);
  EXPECT_TRUE(logged.InJournal(contact));
  EXPECT_TRUE(logged.InDxbase(contact));

  logged.Forget();
  EXPECT_FALSE(logged.InJournal(contact));
  EXPECT_FALSE(logged.InDxbase(contact));
}

TEST(LoggedContact, AnyChangedFieldMakesANewContact) {
  const QsoTexts contact = Contact();
  QsoTexts changed[10] = {contact, contact, contact, contact, contact, contact, contact, contact, contact, contact};
  changed[0].call += "/P";
  changed[1].name = "Bob";
  changed[2].reportReceived = "559";
  changed[3].reportSent = "599";
  changed[4].frequency = "7040";
  changed[5].qth = "HARTFORD";
  changed[6].state = "NY";
  changed[7].grid = "FN32";
  changed[8].iota = "";
  changed[9].notes = "";
  for (const QsoTexts& other : changed) {
    LoggedContact logged;
    logged.NoteInJournal(contact);
    logged.NoteInDxbase(contact);
    EXPECT_FALSE(logged.InJournal(other)) << other.call << other.name;
    EXPECT_FALSE(logged.InDxbase(other)) << other.call << other.name;
    // Noting the new contact lets the old one go.
    logged.NoteInJournal(other);
    EXPECT_TRUE(logged.InJournal(other));
    EXPECT_FALSE(logged.InDxbase(other));
    EXPECT_FALSE(logged.InJournal(contact));
  }
}

}  // namespace
