#pragma once

// The contact in the QSO fields as one object, from its first Log QSO until
// the fields are cleared: when it was logged, where its journal record lies
// and what DXbase made of it. Logging it again after a failure, whatever was
// corrected in between, amends that one record and sends DXbase the contact
// only while DXbase has not taken it.

#include <cstdint>
#include <optional>
#include <string>

#include "logbook/adif_journal.h"
#include "logbook/contest_serial.h"
#include "logbook/journal_file.h"
#include "logbook/qso_record.h"

namespace logbook {

// What DXbase made of the contact so far.
enum class DxbaseState {
  kNotTaken,  // not sent yet, DXbase absent, or the message was refused
  kTaken,     // DXbase handled it (or the operator said it has it)
  kTimedOut,  // DXbase did not answer: it may have logged it late
};

// What Log QSO does with the contact in the fields.
enum class LogStep {
  kNew,            // a new contact: a new journal record, sent to DXbase
  kAmend,          // the same contact again: its record amended, sent to DXbase
  kAskSendAgain,   // amended; DXbase timed out, so the operator is asked before sending
  kAskLogAgain,    // DXbase has it and the call is the same: the operator is asked
};

class LoggedContact {
 public:
  // What Log QSO of a contact with `call` does now.
  LogStep NextStep(const std::string& call) const;

  // The first Log QSO of a new contact, at `when`: a new identity.
  void Begin(const UtcTime& when);
  // The texts last logged (their call and band are what the questions name).
  void NoteTexts(const QsoTexts& contact);
  void NoteJournal(const JournalPlace& place) { m_journal = place; }
  void NoteDxbase(DxbaseState state) { m_dxbase = state; }
  // The fields were cleared: whatever is logged next is a new contact.
  void Forget();

  bool Begun() const { return m_id != 0; }
  // Tells one contact from another within the session; 0 before Begin.
  std::uint64_t Id() const { return m_id; }
  const UtcTime& LoggedAt() const { return m_loggedAt; }
  const std::string& Call() const { return m_call; }
  const std::string& Band() const { return m_band; }
  DxbaseState Dxbase() const { return m_dxbase; }
  const std::optional<JournalPlace>& Journal() const { return m_journal; }

 private:
  std::uint64_t m_id = 0;
  std::uint64_t m_lastId = 0;  // ids are never reused in a session
  UtcTime m_loggedAt;
  std::string m_call;
  std::string m_band;
  DxbaseState m_dxbase = DxbaseState::kNotTaken;
  std::optional<JournalPlace> m_journal;
};

// What the logbook keeps for the whole session beside the contact in the fields.
struct LogSession {
  LoggedContact contact;
  std::string journalPath = kJournalFileName;
  bool journalTroubleTold = false;  // the message box about the journal came once
  Contest contest;        // none unless one is set
  ContestSerial serial;   // the contest's number of the contact in the fields
};

}  // namespace logbook
