#pragma once

// What this session last did with the contact in the QSO fields, so that
// logging the same contact again (after DXbase failed, or by a second press)
// writes no second journal record and sends DXbase no second copy once it
// has one. A changed field makes a new contact; so does clearing the fields.

#include <optional>

#include "logbook/qso_record.h"

namespace logbook {

class LoggedContact {
 public:
  bool InJournal(const QsoTexts& contact) const { return Is(contact) && m_inJournal; }
  bool InDxbase(const QsoTexts& contact) const { return Is(contact) && m_inDxbase; }
  void NoteInJournal(const QsoTexts& contact);
  void NoteInDxbase(const QsoTexts& contact);
  // The fields were cleared: whatever is logged next is a new contact.
  void Forget();

 private:
  bool Is(const QsoTexts& contact) const { return m_contact && *m_contact == contact; }
  void Hold(const QsoTexts& contact);

  std::optional<QsoTexts> m_contact;
  bool m_inJournal = false;
  bool m_inDxbase = false;
};

}  // namespace logbook
