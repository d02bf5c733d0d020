#include "transmitter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using standin::Converted;
using standin::Transmitter;

TEST(StandInConverter, HashDropsPercentIsAFaultBackslashStops) {
  struct Case {
    char character;
    Converted expected;
  };
  // Only three characters are special. The carriage return and the byte D8, which is negative
  // where char is signed, are sent like letters.
  const Case cases[] = {
      {'#', Converted::kDrop}, {'%', Converted::kFault}, {'\\', Converted::kStop}, {'A', Converted::kSend},
      {'\r', Converted::kSend}, {' ', Converted::kSend}, {'+', Converted::kSend},   {'\xD8', Converted::kSend},
  };
  for (const auto& c : cases) EXPECT_EQ(standin::ConvertCharacter(c.character), c.expected) << c.character;
}

// Small letters are echoed as capitals; digits, capitals and the carriage return pass unchanged.
TEST(StandInConverter, EchoHasNoSmallLetters) {
  EXPECT_EQ(standin::EchoOf('a'), 'A');
  EXPECT_EQ(standin::EchoOf('z'), 'Z');
  EXPECT_EQ(standin::EchoOf('Q'), 'Q');
  EXPECT_EQ(standin::EchoOf('5'), '5');
  EXPECT_EQ(standin::EchoOf('\r'), '\r');
}

// Runs character times until nothing more goes out and the state stays; the
// echo and every state change in order.
struct Played {
  std::string sent;
  std::vector<int> states;
};

// Makes exactly the given number of calls and does not stop early, so a caller that wants the
// buffer emptied must allow enough of them.
Played PlayOut(Transmitter& transmitter, int times) {
  Played played;
  for (int i = 0; i < times; ++i) {
    const Transmitter::Step step = transmitter.OnCharacterTime();
    if (step.sent) played.sent += *step.sent;
    if (step.state) played.states.push_back(*step.state);
  }
  return played;
}

TEST(StandInTransmitter, ReportsOnlyRealChanges) {
  Transmitter transmitter;
  EXPECT_EQ(transmitter.OnControl(1), std::nullopt);  // receive while receiving
  EXPECT_EQ(transmitter.OnControl(0), std::nullopt);
  // OnControl returns the new state when it changes at once, and nothing otherwise.
  EXPECT_EQ(transmitter.OnControl(2), std::optional<int>(1));
  EXPECT_EQ(transmitter.OnControl(2), std::nullopt);  // already transmitting
  EXPECT_EQ(transmitter.OnControl(3), std::nullopt);  // not a command
  EXPECT_TRUE(transmitter.Transmitting());
  EXPECT_EQ(transmitter.OnControl(1), std::optional<int>(0));  // empty buffer: at once
  EXPECT_FALSE(transmitter.Transmitting());
}

TEST(StandInTransmitter, SendsOneCharacterPerTimeOnlyWhileTransmitting) {
  Transmitter transmitter;
  for (const char c : std::string("cq#de")) transmitter.OnCharacter(c);
  // These three times pass without using up any of the queued characters, as the "cq" below shows.
  EXPECT_EQ(PlayOut(transmitter, 3).sent, "");  // receiving: held
  transmitter.OnControl(2);
  Played played = PlayOut(transmitter, 2);
  EXPECT_EQ(played.sent, "cq");
  played = PlayOut(transmitter, 10);
  EXPECT_EQ(played.sent, "de");  // "#" never went out
  EXPECT_TRUE(played.states.empty());  // an empty buffer keeps transmitting
  EXPECT_TRUE(transmitter.Transmitting());
}

TEST(StandInTransmitter, BackslashReturnsToReceiveOnceEverythingBeforeItIsSent) {
  Transmitter transmitter;
  transmitter.OnControl(2);
  // The escaped text is k, one backslash, then "after". The first time sends k and reports no
  // state; the later ones report 0 once and send nothing.
  for (const char c : std::string("k\\after")) transmitter.OnCharacter(c);
  Played played = PlayOut(transmitter, 1);
  EXPECT_EQ(played.sent, "k");
  EXPECT_TRUE(played.states.empty());
  played = PlayOut(transmitter, 10);
  EXPECT_EQ(played.states, std::vector<int>{0});
  EXPECT_EQ(played.sent, "");  // what stood behind the stop went with the transmission
  // Transmitting again shows that "after" was discarded, not merely held back.
  transmitter.OnControl(2);
  EXPECT_EQ(PlayOut(transmitter, 10).sent, "");
}

TEST(StandInTransmitter, ReceiveAfterTheBufferWaitsForTheLastCharacter) {
  Transmitter transmitter;
  transmitter.OnControl(2);
  for (const char c : std::string("tu")) transmitter.OnCharacter(c);
  // With two characters waiting, code 1 is only noted. The first two times send t and u, and the
  // third reports state 0.
  EXPECT_EQ(transmitter.OnControl(1), std::nullopt);
  Played played = PlayOut(transmitter, 2);
  EXPECT_EQ(played.sent, "tu");
  EXPECT_TRUE(played.states.empty());  // the last character still has its time
  played = PlayOut(transmitter, 1);
  EXPECT_EQ(played.states, std::vector<int>{0});
}

TEST(StandInTransmitter, AbortDropsTheBuffer) {
  Transmitter transmitter;
  transmitter.OnControl(2);
  for (const char c : std::string("long text")) transmitter.OnCharacter(c);
  // Sends two of the nine characters, so seven are still waiting when the abort comes.
  PlayOut(transmitter, 2);
  // Unlike code 1, code 0 takes effect at once even with characters waiting.
  EXPECT_EQ(transmitter.OnControl(0), std::optional<int>(0));
  transmitter.OnControl(2);
  EXPECT_EQ(PlayOut(transmitter, 20).sent, "");
}

TEST(StandInTransmitter, APercentIsNeitherBufferedNorSent) {
  Transmitter transmitter;
  transmitter.OnControl(2);
  // The fault is returned to the caller, and the transmitter goes on accepting and sending the
  // next character.
  EXPECT_EQ(transmitter.OnCharacter('%'), Converted::kFault);
  EXPECT_EQ(transmitter.OnCharacter('a'), Converted::kSend);
  EXPECT_EQ(PlayOut(transmitter, 5).sent, "a");
}

}  // namespace
