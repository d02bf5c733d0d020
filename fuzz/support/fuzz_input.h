#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Takes typed values off the front of a fuzzer's input. Once the bytes run
// out every value is zero and every text empty, so any input is a whole case.
namespace fuzzing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_position >= m_size; }

  std::uint8_t Byte() { return Empty() ? 0 : m_data[m_position++]; }
  bool Flag() { return (Byte() & 1) != 0; }

  std::uint16_t Uint16() {
    const std::uint16_t low = Byte();  // one statement each: the order of the two reads is fixed
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }

  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(Byte()) << shift;
    return static_cast<std::int32_t>(value);
  }

  // A number from 0 to count - 1 (0 when count is 0).
  std::size_t Below(std::size_t count) { return count == 0 ? 0 : Uint16() % count; }

  // A text of up to `most` bytes: a length byte, then the bytes.
  std::string Text(std::size_t most) {
    std::string text;
    const std::size_t length = Byte() % (most + 1);
    while (text.size() < length && !Empty()) text += static_cast<char>(Byte());
    return text;
  }

  // Everything not taken yet.
  std::string Rest() {
    std::string text;
    while (!Empty()) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

}  // namespace fuzzing
