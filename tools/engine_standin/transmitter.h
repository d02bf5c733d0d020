#pragma once
// The engine stand-in's transmitter, played as MMTTY's is: a buffer of the
// characters handed over with code 4, sent one per character time while it
// transmits, and the transmit control of code 3.
//
// Each character first passes the macro converter (ConvertCharacter): "#" is
// dropped, "%" would start one of the engine's own macros and is a fault in a
// one-character message, and a backslash is a stop mark: the transmitter
// returns to receive once everything before it has gone out.

#include <deque>
#include <optional>

namespace standin {

enum class Converted { kSend, kDrop, kFault, kStop };

Converted ConvertCharacter(char character);

// What the loop-back decoder makes of a sent character: RTTY has no small letters.
char EchoOf(char character);

// Code 3 values.
inline constexpr int kControlAbort = 0;    // receive at once, the buffer dropped
inline constexpr int kControlReceive = 1;  // receive once the buffer has gone out
inline constexpr int kControlTransmit = 2;

class Transmitter {
 public:
  // One character time, while transmitting: what went out, and the new state
  // when it changed (0 receive).
  struct Step {
    std::optional<char> sent;
    std::optional<int> state;
  };

  // Code 3; the new state (0 receive, 1 transmit) when it changed.
  std::optional<int> OnControl(int command);
  // Code 4: the converter's verdict on the character.
  Converted OnCharacter(char character);
  Step OnCharacterTime();

  bool Transmitting() const { return m_transmitting; }

 private:
  struct Entry {
    bool stop = false;
    char character = 0;
  };

  std::optional<int> GoToReceive();

  bool m_transmitting = false;
  bool m_receiveWhenSent = false;
  std::deque<Entry> m_buffer;
};

}  // namespace standin
