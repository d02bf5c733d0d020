#pragma once

#include <array>
#include <optional>

// Received characters held back while the operator keeps a selection in the
// receive pane: 256 slots, at most 255 characters (one slot stays free so
// that equal indices mean empty).
class HeldTextRing {
 public:
  static constexpr int kSlots = 256;
  static constexpr int kCapacity = kSlots - 1;

  // Stores the character at the end; false (nothing stored) when full.
  bool Put(unsigned char character);
  // The oldest held character, removed; none when empty.
  std::optional<unsigned char> Take();

  bool Empty() const { return m_read == m_write; }
  bool Full() const { return Next(m_write) == m_read; }
  int Count() const { return (m_write - m_read + kSlots) % kSlots; }

 private:
  static int Next(int index) { return (index + 1) % kSlots; }

  int m_write = 0;
  int m_read = 0;
  std::array<unsigned char, kSlots> m_buffer{};
};
