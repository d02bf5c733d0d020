// Feeds arbitrary sequences of inbound engine messages, and the operator
// holding and releasing a selection in the receive pane between them, through
// the engine's value rules, the held-text ring and the receive pane's show
// steps. The main window shows a run of queued received characters in one go;
// what that shows must equal what showing them one by one shows.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/engine_codes.h"
#include "panes/held_text_ring.h"
#include "panes/received_text.h"
#include "support/fuzz_input.h"
#include "support/property.h"

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr std::size_t kMostAtOnce = 4096;  // characters the main window takes from its queue at once

// What an event byte stands for: one of the engine's inbound codes, a code
// the main window ignores, or the operator's selection changing.
enum class Event { kCharacter, kEngineWindow, kRequestHandle, kFrequency, kFrequencyAlt, kTransmitState, kUnknown,
                   kOperatorSelects, kOperatorReleases };
constexpr int kEventCount = 9;

// The receive pane's text, shown one character at a time.
void ShowOne(std::string& text, unsigned char character, bool slashZero) {
  const ShowStep step = ShowStepFor(character, slashZero, static_cast<long>(text.size()));
  if (step.kind == ShowStep::kDeleteLast) {
    KORVEN_REQUIRE(text.size() > 1);
    text.pop_back();
  } else if (step.kind == ShowStep::kInsert) {
    text += step.text;
  }
}

// The receive pane's text, shown a run at a time: insertions are collected
// without asking for the text's length, which only a deletion needs.
void ShowRun(std::string& text, const std::string& run, bool slashZero) {
  constexpr long kAnyLength = 2;
  std::string collected;
  for (const char c : run) {
    const auto character = static_cast<unsigned char>(c);
    const ShowStep step = ShowStepFor(character, slashZero, kAnyLength);
    if (step.kind == ShowStep::kInsert) {
      collected += step.text;
      continue;
    }
    if (step.kind == ShowStep::kDrop) continue;
    text += collected;
    collected.clear();
    ShowOne(text, character, slashZero);
  }
  text += collected;
}

void CheckShowStep(unsigned char character, bool slashZero) {
  // Only a backspace depends on the length of the text shown so far.
  for (const long length : {0L, 1L, 2L, 1000L}) {
    const ShowStep step = ShowStepFor(character, slashZero, length);
    const ShowStep other = ShowStepFor(character, slashZero, 2);
    if (character == 8) {
      KORVEN_REQUIRE(step.kind == (length > 1 ? ShowStep::kDeleteLast : ShowStep::kDrop));
    } else {
      KORVEN_REQUIRE(step.kind == other.kind && step.text == other.text);
    }
  }
  const ShowStep step = ShowStepFor(character, slashZero, 2);
  if (character == kCarriageReturn) KORVEN_REQUIRE(step.kind == ShowStep::kInsert && step.text == "\r\n");
  if (character >= 32 && step.kind == ShowStep::kInsert) {
    const unsigned char expected = character == '0' && slashZero ? engine::kSlashedZero : character;
    KORVEN_REQUIRE(step.text == std::string(1, static_cast<char>(expected)));
  }
  if (character < 32 && character != 8 && character != kCarriageReturn) KORVEN_REQUIRE(step.kind == ShowStep::kDrop);
  if (character >= 32) KORVEN_REQUIRE(step.kind == ShowStep::kInsert);
}

void CheckReceivedCharacter(std::int32_t lParam, bool slashZero) {
  const unsigned char shown = engine::ReceivedCharacter(lParam, slashZero);
  if (lParam == 0x30 && slashZero) {
    KORVEN_REQUIRE(shown == 0xD8);
  } else {
    KORVEN_REQUIRE(shown == static_cast<unsigned char>(static_cast<std::uint32_t>(lParam) & 0xFF));
  }
  // A character sent back leaves as a signed byte, the slashed zero as the digit.
  const std::int32_t sent = engine::SendCharacterValue(shown);
  KORVEN_REQUIRE(sent >= -128 && sent <= 127);
  KORVEN_REQUIRE(static_cast<unsigned char>(sent & 0xFF) == (shown == 0xD8 ? '0' : shown));
}

void CheckFrequency(std::int32_t lParam) {
  const auto text = engine::FrequencyText(lParam);
  KORVEN_REQUIRE(text.has_value() == (lParam > 0));
  if (!text) return;
  KORVEN_REQUIRE(!text->empty() && text->size() <= 10 && text->front() != '0');
  std::int64_t value = 0;
  for (const char c : *text) {
    KORVEN_REQUIRE(c >= '0' && c <= '9');
    value = value * 10 + (c - '0');
  }
  KORVEN_REQUIRE(value == lParam);
}

// The text the pane shows: no control codes but CR LF line ends, no digit
// zero while the slashed zero is asked for.
void CheckShownText(const std::string& text, bool slashZero) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == kLineFeed) KORVEN_REQUIRE(i > 0 && text[i - 1] == '\r');
    if (c < 32) KORVEN_REQUIRE(c == kCarriageReturn || c == kLineFeed);
    if (slashZero) KORVEN_REQUIRE(c != '0');
  }
}

// The selection hold: characters wait in the ring while the operator keeps a
// selection and come out in arrival order, none lost; a full ring releases.
class HoldModel {
 public:
  void Receive(unsigned char character, std::string& released) {
    const bool stored = m_ring.Put(character);
    KORVEN_REQUIRE(stored == (m_expected.size() < HeldTextRing::kCapacity));
    if (stored) m_expected.push_back(character);
    if (!stored) m_holding = false;
    if (!m_holding) {
      Release(released);
      if (!stored) released += static_cast<char>(character);
    }
    KORVEN_REQUIRE(m_ring.Count() == static_cast<int>(m_expected.size()));
    KORVEN_REQUIRE(m_ring.Full() == (m_expected.size() == HeldTextRing::kCapacity));
  }
  void Hold() { m_holding = true; }
  void Stop() { m_holding = false; }
  void Release(std::string& released) {
    while (const auto character = m_ring.Take()) {
      KORVEN_REQUIRE(!m_expected.empty() && *character == m_expected.front());
      m_expected.pop_front();
      released += static_cast<char>(*character);
    }
    KORVEN_REQUIRE(m_expected.empty() && m_ring.Empty());
  }

 private:
  HeldTextRing m_ring;
  std::deque<unsigned char> m_expected;
  bool m_holding = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  const bool slashZero = input.Flag();

  HoldModel hold;
  std::string received;  // every character the engine reported, in order
  std::string released;  // what came out of the hold, in order
  std::string run;       // queued characters waiting to be shown together
  std::string oneByOne;
  std::string byRuns;

  const auto endRun = [&] {
    hold.Release(released);
    ShowRun(byRuns, run, slashZero);
    run.clear();
  };

  while (!input.Empty()) {
    const auto event = static_cast<Event>(input.Byte() % kEventCount);
    const std::int32_t lParam = input.Int32();
    switch (event) {
      case Event::kCharacter: {
        CheckReceivedCharacter(lParam, slashZero);
        const unsigned char character = engine::ReceivedCharacter(lParam, slashZero);
        CheckShowStep(character, slashZero);
        received += static_cast<char>(character);
        hold.Receive(character, released);
        ShowOne(oneByOne, character, slashZero);
        run += static_cast<char>(character);
        if (run.size() == kMostAtOnce) endRun();
        break;
      }
      case Event::kOperatorSelects:
        hold.Hold();
        break;
      case Event::kOperatorReleases:
        hold.Stop();
        break;
      case Event::kFrequency:
      case Event::kFrequencyAlt:
        CheckFrequency(lParam);
        endRun();
        break;
      default:
        // Any other engine message ends the run and is handled in its turn.
        endRun();
        break;
    }
  }
  endRun();

  KORVEN_REQUIRE(released == received);
  KORVEN_REQUIRE(byRuns == oneByOne);
  CheckShownText(oneByOne, slashZero);
  KORVEN_REQUIRE(oneByOne.size() <= 2 * received.size());
  return 0;
}
