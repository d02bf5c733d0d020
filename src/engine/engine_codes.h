#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The engine message: a registered window message named "MMTTY"; wParam an
// engine code, lParam one 32-bit value; always posted.
namespace engine {

inline constexpr char kMessageName[] = "MMTTY";
inline constexpr std::uint32_t kNoEngineWindow = 0xFFFF;  // the broadcast handle

// Codes KORVEN posts to the engine.
enum OutboundCode : std::uint32_t {
  kAnswerHandle = 0,    // lParam: KORVEN's main window
  kTransmitControl = 3, // lParam: 0 abort now, 1 receive after the buffer, 2 transmit
  kSendCharacter = 4,   // lParam: one character
  kMoveWindow = 5,      // lParam: top * 65536 + left
  kSizeWindow = 6,      // lParam: height * 65536 + width
  kOpenSetup = 13,      // lParam: 1
  kPrepareDocked = 16,  // lParam: 1
};

enum TransmitCommand : std::int32_t { kAbortNow = 0, kReceive = 1, kTransmit = 2 };

// Codes the engine posts to KORVEN.
enum InboundCode : std::uint32_t {
  kEngineWindow = 0x8000,      // lParam: the engine's window
  kRequestHandle = 0x8001,     // repeat the code 0 answer
  kFrequencyAlt = 0x8002,      // same as kFrequency
  kReceivedCharacter = 0x8003, // lParam: a character in the low 8 bits
  kTransmitState = 0x8004,     // lParam: 0 receive, 1 transmit
  kFrequency = 0x8013,         // lParam: the radio frequency in kHz
};

inline constexpr unsigned char kSlashedZero = 0xD8;

// True for the codes the program acts on; the engine's other reports (its
// settings, squelch and signal level, thread id) are ignored.
bool IsHandledReport(std::uint32_t code);

// True when a transmit-state report (0 receive, 1 transmit) differs from the
// state the program holds; any other value is no state.
bool IsStateChange(std::int32_t reported, int current);

// False for a character the engine cannot send: "%" has no RTTY character and
// would start one of the engine's own macros.
bool IsSendable(unsigned char character);

// The lParam of code 4: the character as a signed 8-bit value widened to 32
// bits, with the slashed zero turned back into the digit zero.
std::int32_t SendCharacterValue(unsigned char character);

// Codes 5 and 6: high * 65536 + low, not masked to 16 bits.
std::int32_t PackHighLow(std::int32_t high, std::int32_t low);

// The character an inbound 0x8003 shows: the low 8 bits, except that exactly
// 0x30 becomes the slashed zero when the operator wants it.
unsigned char ReceivedCharacter(std::int32_t lParam, bool useSlashZero);

// The text an inbound frequency report puts into the frequency field; none
// when the value is zero or negative.
std::optional<std::string> FrequencyText(std::int32_t lParam);

}  // namespace engine
