#include "logbook/logged_contact.h"

namespace logbook {

LogStep LoggedContact::NextStep(const std::string& call) const {
  if (!Begun()) return LogStep::kNew;
  switch (m_dxbase) {
    case DxbaseState::kTaken:
      // The same station again with the same fields is asked; another call is another contact.
      return call == m_call ? LogStep::kAskLogAgain : LogStep::kNew;
    case DxbaseState::kTimedOut:
      return LogStep::kAskSendAgain;
    case DxbaseState::kNotTaken:
      break;
  }
  return LogStep::kAmend;
}

void LoggedContact::Begin(const UtcTime& when) {
  m_id = ++m_lastId;
  m_loggedAt = when;
  m_call.clear();
  m_band.clear();
  m_dxbase = DxbaseState::kNotTaken;
  m_journal.reset();
}

void LoggedContact::NoteTexts(const QsoTexts& contact) {
  m_call = contact.call;
  m_band = BandOf(contact.frequency);
}

void LoggedContact::Forget() {
  const std::uint64_t lastId = m_lastId;
  *this = LoggedContact();
  m_lastId = lastId;
}

}  // namespace logbook
