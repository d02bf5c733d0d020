/*
 * Runs a text through the whole simulated link and checks what comes out at the far end. Each case
 * picks a modulation, sideband, detector and carrier offset; the link then transmits with noise
 * added, decodes, and steers its receive frequency. Run must finish before the results are read,
 * since the decoded text, the locked frequency and the squelch state are those left by the last
 * block.
 */
#include <gtest/gtest.h>

#include <string>

#include "psk_loopback.h"

namespace {

using psk_loopback::Link;
using psk_loopback::LinkOptions;

constexpr char kText[] = "CQ CQ de KORVEN, the quick brown fox jumps over 13 lazy dogs? <ok> 73!";

struct RoundTripCase {
  const char* name;
  LinkOptions options;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// The receiver starts at 1000 Hz and the transmitter up to 6 Hz to either side, so the text
// decodes only if the frequency control pulls in. At 31.25 symbols a second, 150 idle symbols give
// it 4.8 s to do so.
LinkOptions Options(int mode, bool lowerSideband, bool ml, int transmitOffset, int silentBlocks = 0) {
  LinkOptions options;
  options.pskMode = mode;
  options.sendLowerSideband = lowerSideband;
  options.receiveLowerSideband = lowerSideband;
  options.mlDetector = ml;
  options.afc = true;
  options.receiveFrequency = 1000;
  options.transmitFrequency = 1000 + transmitOffset;
  options.snrDb = 15.0;
  options.silentBlocks = silentBlocks;
  options.leadingIdle = 150;
  return options;
}

class PskRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PskRoundTripTest, DecodesTheSentTextAndLocksOnTheCarrier) {
  const LinkOptions& options = GetParam().options;
  Link link(options, kText);
  link.Run();
  // While the receiver settles on the start of the signal it may decode a
  // stray character; everything after the text began must be the text.
  EXPECT_EQ(link.ReceivedText(), kText);
  EXPECT_LE(link.ReceivedBeforeText().size(), 1u) << link.ReceivedBeforeText();
  EXPECT_NEAR(link.LockedFrequency(), options.transmitFrequency, 1.0);
  // The steered frequency is a whole number of hertz, hence the wider tolerance than for the
  // locked one.
  EXPECT_NEAR(static_cast<double>(link.ReceiveFrequency()), options.transmitFrequency, 1.5);
  EXPECT_TRUE(link.Receiver().squelchOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PskRoundTripTest,
    testing::Values(RoundTripCase{"bpsk", Options(kPskModeBpsk, false, false, 4)},
                    RoundTripCase{"bpsk_ml", Options(kPskModeBpsk, false, true, -5)},
                    RoundTripCase{"qpsk_upper", Options(kPskModeQpsk, false, false, 5)},
                    RoundTripCase{"qpsk_upper_ml", Options(kPskModeQpsk, false, true, -3)},
                    RoundTripCase{"qpsk_lower", Options(kPskModeQpsk, true, false, -4)},
                    RoundTripCase{"qpsk_lower_ml", Options(kPskModeQpsk, true, true, 6)},
                    RoundTripCase{"qpsk_ml_after_silence", Options(kPskModeQpsk, false, true, 3, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
