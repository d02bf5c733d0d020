#include "logbook/logged_contact.h"

namespace logbook {

void LoggedContact::Hold(const QsoTexts& contact) {
  if (Is(contact)) return;
  m_contact = contact;
  m_inJournal = false;
  m_inDxbase = false;
}

void LoggedContact::NoteInJournal(const QsoTexts& contact) {
  Hold(contact);
  m_inJournal = true;
}

void LoggedContact::NoteInDxbase(const QsoTexts& contact) {
  Hold(contact);
  m_inDxbase = true;
}

void LoggedContact::Forget() {
  m_contact.reset();
  m_inJournal = false;
  m_inDxbase = false;
}

}  // namespace logbook
