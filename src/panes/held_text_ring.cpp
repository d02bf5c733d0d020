#include "panes/held_text_ring.h"

bool HeldTextRing::Put(unsigned char character) {
  if (Full()) return false;
  m_buffer[static_cast<size_t>(m_write)] = character;
  m_write = Next(m_write);
  return true;
}

std::optional<unsigned char> HeldTextRing::Take() {
  if (Empty()) return std::nullopt;
  const unsigned char character = m_buffer[static_cast<size_t>(m_read)];
  m_read = Next(m_read);
  return character;
}
