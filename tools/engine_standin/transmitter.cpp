#include "transmitter.h"

namespace standin {

Converted ConvertCharacter(char character) {
  switch (character) {
    case '#': return Converted::kDrop;
    case '%': return Converted::kFault;
    case '\\': return Converted::kStop;
    default: return Converted::kSend;
  }
}

char EchoOf(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::optional<int> Transmitter::OnControl(int command) {
  switch (command) {
    case kControlAbort:
      m_buffer.clear();
      return GoToReceive();
    case kControlReceive:
      if (!m_transmitting) return std::nullopt;
      if (m_buffer.empty()) return GoToReceive();
      m_receiveWhenSent = true;
      return std::nullopt;
    case kControlTransmit:
      m_receiveWhenSent = false;
      if (m_transmitting) return std::nullopt;
      m_transmitting = true;
      return 1;
    default: return std::nullopt;
  }
}

Converted Transmitter::OnCharacter(char character) {
  const Converted verdict = ConvertCharacter(character);
  if (verdict == Converted::kSend) m_buffer.push_back({false, character});
  if (verdict == Converted::kStop) m_buffer.push_back({true, 0});
  return verdict;
}

Transmitter::Step Transmitter::OnCharacterTime() {
  Step step;
  if (!m_transmitting) return step;
  if (m_buffer.empty()) {
    if (m_receiveWhenSent) step.state = GoToReceive();
    return step;
  }
  const Entry entry = m_buffer.front();
  m_buffer.pop_front();
  if (entry.stop) {
    // What was queued behind the stop goes with the transmission.
    m_buffer.clear();
    step.state = GoToReceive();
  } else {
    step.sent = entry.character;
  }
  return step;
}

std::optional<int> Transmitter::GoToReceive() {
  m_receiveWhenSent = false;
  if (!m_transmitting) return std::nullopt;
  m_transmitting = false;
  return 0;
}

}  // namespace standin
