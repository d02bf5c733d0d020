#include "psk/receive/psk_decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psk_test_sink.h"

namespace {

struct BitCase {
  const char* name;
  std::vector<int> bits;
  std::string posted;
};

void PrintTo(const BitCase& c, std::ostream* os) { *os << c.name; }

const std::vector<int> kLeadingZeros = {0, 0, 0, 0};

// Feeds BPSK bits as symbol samples: a 1 keeps the phase, a 0 turns it over.
class BpskFeeder {
 public:
  explicit BpskFeeder(bool mlDetector) {
    m_context.settings.pskMode = kPskModeBpsk;
    m_context.settings.mlDetector = mlDetector;
    m_context.characterSink = &m_sink;
    m_decisions.SetUp();
    // Fill the history with idle symbols before listening: the ML detector
    // guesses while it has fewer than four samples.
    Feed(kLeadingZeros);
    m_context.squelchOpen = true;
  }

  void Feed(const std::vector<int>& bits) {
    for (int bit : bits) {
      m_sample = bit ? m_sample : -m_sample;
      m_decisions.ShiftIn(m_sample);
      m_decisions.Decide(m_decisions.PhaseChange(false), m_context);
    }
  }

  PskRxContext& Context() { return m_context; }
  const std::string& Posted() const { return m_sink.text; }

 private:
  PskDecisions m_decisions;
  PskRxContext m_context;
  RecordingSink m_sink;
  IqSample m_sample{0.6, -0.8};
};

class BpskBitsTest : public testing::TestWithParam<std::tuple<BitCase, bool>> {};

TEST_P(BpskBitsTest, PostsTheCharactersTheBitsSpell) {
  const auto& [bitCase, ml] = GetParam();
  BpskFeeder feeder(ml);
  feeder.Feed(bitCase.bits);
  EXPECT_EQ(feeder.Posted(), bitCase.posted);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BpskBitsTest,
    testing::Combine(
        testing::Values(BitCase{"space", {1, 0, 0}, " "}, BitCase{"e", {1, 1, 0, 0}, "e"},
                        BitCase{"nul_posts_nothing", {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0}, ""},
                        BitCase{"idle_zeros", std::vector<int>(40, 0), ""},
                        BitCase{"e_then_idle", {1, 1, 0, 0, 0, 0, 0, 0, 0}, "e"},
                        BitCase{"two_characters", {1, 0, 1, 0, 0, 1, 0, 0}, "t "},
                        BitCase{"extended_128", {1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0}, "\x80"},
                        // The last 10-bit code, the first and last 11-bit codes, the first and
                        // last 12-bit codes in use.
                        BitCase{"extended_142", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, "\x8E"},
                        BitCase{"extended_143", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}, "\x8F"},
                        BitCase{"extended_231", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, "\xE7"},
                        BitCase{"extended_232", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0}, "\xE8"},
                        BitCase{"extended_255", {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0}, "\xFF"},
                        // Twelve ones is a 12-bit pattern no character uses.
                        BitCase{"unused_12_bits", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, ""},
                        // Only the last eleven bits before the final 1 choose the character.
                        BitCase{"ones_before_232",
                                {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0}, "\xE8"},
                        BitCase{"unfinished", {1, 1, 0}, ""}),
        testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_ml" : "_plain");
    });

TEST(BpskSquelchTest, DropsCharactersWhileClosedAndResumesWhenOpen) {
  BpskFeeder feeder(false);
  feeder.Context().squelchOpen = false;
  feeder.Feed({1, 1, 0, 0, 1, 0, 0});  // "e", " " while closed
  EXPECT_EQ(feeder.Posted(), "");
  feeder.Feed({1, 1});  // half of "e" still closed
  feeder.Context().squelchOpen = true;
  feeder.Feed({0, 0, 1, 0, 1, 0, 0});  // finishes "e", then "t"
  EXPECT_EQ(feeder.Posted(), "et");
}

}  // namespace
