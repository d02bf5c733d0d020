#include <gtest/gtest.h>

#include "logbook/logged_contact.h"
#include "native/logbook/sample_contact.h"

namespace {

using logbook::DxbaseState;
using logbook::LoggedContact;
using logbook::LogStep;
using logbooktest::Contact;

constexpr logbook::UtcTime kAt{2026, 11, 2, 14, 2, 10};

TEST(LoggedContact, WhatLogQsoDoesNext) {
  const struct {
    const char* what;
    bool begun;
    DxbaseState dxbase;
    const char* callNow;  // logged as "W1AW"
    LogStep step;
  } cases[] = {
      {"first log", false, DxbaseState::kNotTaken, "W1AW", LogStep::kNew},
      {"DXbase absent, name corrected", true, DxbaseState::kNotTaken, "W1AW", LogStep::kAmend},
      {"DXbase absent, call corrected", true, DxbaseState::kNotTaken, "W1AX", LogStep::kAmend},
      {"DXbase timed out", true, DxbaseState::kTimedOut, "W1AW", LogStep::kAskSendAgain},
      {"DXbase timed out, call corrected", true, DxbaseState::kTimedOut, "W1AX", LogStep::kAskSendAgain},
      {"DXbase has it, same call", true, DxbaseState::kTaken, "W1AW", LogStep::kAskLogAgain},
      {"DXbase has it, another call", true, DxbaseState::kTaken, "K1ABC", LogStep::kNew},
      {"DXbase has it, portable call", true, DxbaseState::kTaken, "W1AW/P", LogStep::kNew},
  };
  for (const auto& c : cases) {
    LoggedContact contact;
    if (c.begun) {
      contact.Begin(kAt);
      contact.NoteTexts(Contact());
      contact.NoteDxbase(c.dxbase);
    }
    EXPECT_EQ(contact.NextStep(c.callNow), c.step) << c.what;
  }
}

TEST(LoggedContact, KeepsItsIdentityUntilForgotten) {
  LoggedContact contact;
  EXPECT_FALSE(contact.Begun());
  EXPECT_EQ(contact.Id(), 0u);
  contact.Begin(kAt);
  logbook::QsoTexts texts = Contact();
  texts.frequency = "14,085";
  contact.NoteTexts(texts);
  contact.NoteJournal({"KORVEN.adi", 120, 300});
  contact.NoteDxbase(DxbaseState::kTaken);
  const std::uint64_t first = contact.Id();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(contact.Call(), "W1AW");
  EXPECT_EQ(contact.Band(), "20m");
  EXPECT_EQ(contact.LoggedAt().minute, 2);
  ASSERT_TRUE(contact.Journal());
  EXPECT_EQ(contact.Journal()->end, 300u);

  contact.Forget();
  EXPECT_FALSE(contact.Begun());
  EXPECT_FALSE(contact.Journal());
  EXPECT_EQ(contact.Dxbase(), DxbaseState::kNotTaken);
  EXPECT_EQ(contact.NextStep("W1AW"), LogStep::kNew);
  // A new contact never takes an old one's id.
  contact.Begin(kAt);
  EXPECT_NE(contact.Id(), first);
  EXPECT_NE(contact.Id(), 0u);
}

}  // namespace
