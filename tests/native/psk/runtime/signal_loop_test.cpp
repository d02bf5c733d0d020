#include "psk/runtime/signal_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "native/psk/receive/psk_loopback.h"
#include "native/psk/runtime/fake_signal_host.h"
#include "psk/runtime/cpu_meter.h"

namespace {

using signal_test::FakeDocument;
using signal_test::FakeHost;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

int64_t ZeroNow() { return 0; }

// Runs the loop on the test's own thread; the block hook changes the state.
class SignalLoopTest : public ::testing::Test {
 protected:
  SignalLoopTest() : m_meter(CpuMeter::Clock{&ZeroNow, 1}), m_loop(m_doc.Shared(), m_host, m_meter) {
    m_host.displayBusy = &m_doc.displayBusy;
  }

  // After `blocks` blocks, runs `then` (or stops the loop when it is empty).
  void At(int blocks, std::function<void()> then) { m_steps.push_back({blocks, std::move(then)}); }
  void StopAt(int blocks) {
    At(blocks, [this] { m_loop.RequestStop(); });
  }
  void Run() {
    m_host.afterBlock = [this] {
      for (auto& [blocks, action] : m_steps) {
        if (blocks == m_host.Blocks() && action) action();
      }
    };
    EXPECT_TRUE(m_loop.Run());
  }
  std::vector<std::string> Events() { return m_host.EventsWithout("display"); }

  FakeDocument m_doc;
  FakeHost m_host;
  CpuMeter m_meter;
  SignalLoop m_loop;
  std::vector<std::pair<int, std::function<void()>>> m_steps;
};

TEST_F(SignalLoopTest, DemoReceivePausesPerBlockAndAsksForNothing) {
  StopAt(3);
  Run();
  EXPECT_THAT(Events(), ElementsAre("ptt off", "pause 350", "pause 350", "pause 350", "ptt off", "ptt off"));
  EXPECT_EQ(m_host.Count("display"), 3);
}

TEST_F(SignalLoopTest, FastDemoPausesTwentyMillisecondsReceivingAndTenTransmitting) {
  m_doc.fastDemo = 1;
  At(2, [this] { m_doc.transmitState = 1; });
  StopAt(4);
  Run();
  EXPECT_THAT(Events(), ElementsAre("ptt off", "pause 20", "pause 20", "request", "pause 10", "request", "pause 10",
                                    "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, DemoTransmitAsksForTheNextCharactersOncePerBlockOnlyWhileTransmitting) {
  m_doc.transmitState = 1;
  At(3, [this] { m_doc.transmitState = 0; });
  At(5, [this] { m_doc.transmitState = 1; });
  StopAt(6);
  Run();
  EXPECT_THAT(Events(), ElementsAre("request", "pause 350", "request", "pause 350", "request", "pause 350",
                                    "ptt off", "pause 350", "pause 350", "request", "pause 350", "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, NoInputDeviceSwitchesDemoModeOnAndKeepsIt) {
  m_doc.settings.demoMode = 0;
  m_host.script.openInput = {2};
  At(1, [this] { m_doc.transmitState = 1; });
  At(2, [this] { m_doc.transmitState = 0; });
  StopAt(3);
  Run();
  EXPECT_EQ(m_doc.settings.demoMode, 1);
  EXPECT_FALSE(m_loop.SoundCardFailed());
  EXPECT_THAT(Events(), ElementsAre("create", "open input 2", "ptt off", "pause 350", "request", "pause 350",
                                    "ptt off", "pause 350", "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, AnOpenFailureIsReportedAndTransmissionGoesOnPacedUnsaved) {
  m_doc.settings.demoMode = 0;
  m_host.script.openInput = {4};
  // Whoever reads the message already sees the failure.
  bool failedWhenTold = false;
  m_host.onSoundError = [this, &failedWhenTold] { failedWhenTold = m_loop.SoundCardFailed(); };
  At(1, [this] { m_doc.transmitState = 1; });
  StopAt(3);
  Run();
  EXPECT_EQ(m_doc.settings.demoMode, 0);
  EXPECT_TRUE(m_loop.SoundCardFailed());
  EXPECT_TRUE(failedWhenTold);
  EXPECT_THAT(Events(), ElementsAre("create", "open input 4", "ptt off", "error 4", "ptt off", "pause 350",
                                    "request", "pause 350", "request", "pause 350", "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, InputOverflowAndTimeOutReopenTheInputAndFlagTheOverrun) {
  for (int code : {112, 113}) {
    SCOPED_TRACE(code);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    FakeHost host;
    host.displayBusy = &doc.displayBusy;
    host.script.readErrors = {0, code, 0};
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] {
      if (host.Blocks() == 3) loop.RequestStop();
    };
    EXPECT_TRUE(loop.Run());
    EXPECT_EQ(doc.overrun, 1);
    EXPECT_FALSE(loop.SoundCardFailed());
    EXPECT_EQ(host.Count("error " + std::to_string(code)), 0);
    // The failed read brought nothing new: only the two blocks read are
    // demodulated and handed over, the stale one is not taken again.
    EXPECT_EQ(host.Count("display"), 2);
    EXPECT_THAT(host.EventsWithout("display"),
                ElementsAre("create", "open input 0", "ptt off", "read", "read", "open input 0", "read",
                            "ptt off", "close input", "ptt off"));
  }
}

TEST_F(SignalLoopTest, AReadFailureTheReopenDoesNotCureIsReportedThenDemoPaces) {
  m_doc.settings.demoMode = 0;
  m_host.script.readErrors = {113};
  m_host.script.openInput = {0, 4};
  StopAt(2);
  Run();
  EXPECT_EQ(m_doc.overrun, 1);
  EXPECT_TRUE(m_loop.SoundCardFailed());
  EXPECT_EQ(m_doc.settings.demoMode, 0);
  EXPECT_THAT(Events(), ElementsAre("create", "open input 0", "ptt off", "read", "open input 4", "ptt off",
                                    "error 4", "pause 350", "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, ReadFailureOtherThanOverrunIsReportedWithItsOwnCode) {
  m_doc.settings.demoMode = 0;
  m_host.script.readErrors = {5};
  StopAt(2);
  Run();
  EXPECT_EQ(m_doc.overrun, 0);
  EXPECT_EQ(m_host.Count("error 5"), 1);
  EXPECT_EQ(m_host.Count("pause 350"), 1);
}

TEST_F(SignalLoopTest, TransmitWithSoundCardKeysTheLineAfterOpeningAndDropsItAfterPlayingOut) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  At(2, [this] { m_doc.transmitState = 0; });
  StopAt(3);
  Run();
  EXPECT_THAT(Events(), ElementsAre("create", "open output 0", "ptt on", "request", "write", "request", "write",
                                    "close output", "create", "open input 0", "ptt off", "read", "ptt off",
                                    "close input", "ptt off"));
}

TEST_F(SignalLoopTest, OutputUnderflowAndTimeOutReopenTheOutputAndWriteTheBlockAgain) {
  for (int code : {115, 116}) {
    SCOPED_TRACE(code);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.transmitState = 1;
    FakeHost host;
    host.script.writeErrors = {code};
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] {
      if (host.Blocks() == 3) loop.RequestStop();
    };
    EXPECT_TRUE(loop.Run());
    EXPECT_EQ(doc.overrun, 1);
    EXPECT_FALSE(loop.SoundCardFailed());
    EXPECT_THAT(host.EventsWithout("display"),
                ElementsAre("create", "open output 0", "ptt on", "request", "write", "open output 0", "write",
                            "request", "write", "ptt off", "close output", "ptt off"));
    // The block just modulated goes out after the reopen, then the next one.
    ASSERT_EQ(host.written.size(), 3u);
    EXPECT_EQ(host.written[1], host.written[0]);
    EXPECT_NE(host.written[2], host.written[1]);
  }
}

TEST_F(SignalLoopTest, AWriteFailingAgainAfterTheReopenIsReportedWithItsCode) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  m_host.script.writeErrors = {115, 116};
  StopAt(3);
  Run();
  EXPECT_TRUE(m_loop.SoundCardFailed());
  EXPECT_THAT(Events(), ElementsAre("create", "open output 0", "ptt on", "request", "write", "open output 0",
                                    "write", "ptt off", "error 116", "request", "pause 350", "ptt off",
                                    "ptt off"));
}

// A driver that has stopped answering: each reopen seems to cure the
// time-out, but the next wait times out again. The third in a row ends the
// sound card: the line drops, the operator sees the time-out's text and the
// loop paces in demo mode.
TEST_F(SignalLoopTest, ThreeTimeOutsInARowFromASilentDriverEndTheSoundCard) {
  struct Case {
    int transmitState;
    std::deque<int> readErrors;
    std::deque<int> writeErrors;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0,
       {113, 113, 113},
       {},
       {"create", "open input 0", "ptt off", "read", "open input 0", "read", "open input 0", "read", "ptt off",
        "error 113", "pause 350", "pause 350", "ptt off", "ptt off"}},
      {1,
       {},
       {116, 0, 116, 0, 116},
       {"create", "open output 0", "ptt on", "request", "write", "open output 0", "write", "request", "write",
        "open output 0", "write", "request", "write", "ptt off", "error 116", "request", "pause 350", "request",
        "pause 350", "ptt off", "ptt off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transmitState);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.transmitState = c.transmitState;
    FakeHost host;
    host.displayBusy = &doc.displayBusy;
    host.script.driverAnswers = false;
    host.script.readErrors = c.readErrors;
    host.script.writeErrors = c.writeErrors;
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] {
      if (host.Count("pause 350") == 2) loop.RequestStop();
    };
    EXPECT_TRUE(loop.Run());
    EXPECT_TRUE(loop.SoundCardFailed());
    EXPECT_EQ(doc.settings.demoMode, 0);  // the failure is not saved
    EXPECT_THAT(host.EventsWithout("display"), ElementsAreArray(c.events));
  }
}

// The same time-outs from a driver that played or filled a buffer before
// each one: every reopen is a real cure and the sound card stays.
TEST_F(SignalLoopTest, TimeOutsOfADriverThatAnswersBetweenThemAreReopenedEachTime) {
  struct Case {
    int transmitState;
    std::deque<int> readErrors;
    std::deque<int> writeErrors;
    int blocks;
    std::string open;
  };
  const Case cases[] = {{0, {113, 113, 113}, {}, 4, "open input 0"},
                        {1, {}, {116, 0, 116, 0, 116}, 6, "open output 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transmitState);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.transmitState = c.transmitState;
    FakeHost host;
    host.displayBusy = &doc.displayBusy;
    host.script.readErrors = c.readErrors;
    host.script.writeErrors = c.writeErrors;
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] {
      if (host.Blocks() == c.blocks) loop.RequestStop();
    };
    EXPECT_TRUE(loop.Run());
    EXPECT_FALSE(loop.SoundCardFailed());
    EXPECT_EQ(doc.overrun, 1);
    EXPECT_EQ(host.Count(c.open), 4);  // the first opening and three reopens
    EXPECT_EQ(host.Count("pause 350"), 0);
  }
}

// Two silent time-outs while transmitting and one more in the receive loop
// that follows are not three in a row: each loop counts afresh.
TEST_F(SignalLoopTest, SilentTimeOutsAreCountedWithinOneLoop) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  m_host.script.driverAnswers = false;
  m_host.script.writeErrors = {116, 0, 116, 0};
  m_host.script.readErrors = {113};
  At(4, [this] { m_doc.transmitState = 0; });
  StopAt(6);
  Run();
  EXPECT_FALSE(m_loop.SoundCardFailed());
  EXPECT_EQ(m_host.Count("open output 0"), 3);
  EXPECT_EQ(m_host.Count("open input 0"), 2);
  EXPECT_EQ(m_host.Count("pause 350"), 0);
}

// A stop that cuts a sound-card wait short is no failure: nothing is
// reopened or reported, and the line is down from the stop on.
TEST_F(SignalLoopTest, AWaitCutShortByAStopIsNeitherReopenedNorReported) {
  struct Case {
    int transmitState;
    std::deque<int> readErrors;
    std::deque<int> writeErrors;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0, {113}, {}, {"create", "open input 0", "ptt off", "read", "ptt off", "ptt off"}},
      {1, {}, {116}, {"create", "open output 0", "ptt on", "request", "write", "ptt off", "ptt off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transmitState);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.transmitState = c.transmitState;
    FakeHost host;
    host.displayBusy = &doc.displayBusy;
    host.script.readErrors = c.readErrors;
    host.script.writeErrors = c.writeErrors;
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] { loop.RequestStop(); };  // during the first wait
    EXPECT_TRUE(loop.Run());
    EXPECT_FALSE(loop.SoundCardFailed());
    EXPECT_EQ(doc.overrun, 0);
    EXPECT_THAT(host.EventsWithout("display"), ElementsAreArray(c.events));
  }
}

// The stop comes just as the transmit loop has opened the sound card and is
// about to key the transmitter: the line stays down.
TEST_F(SignalLoopTest, AStopAsTheOutputOpensLeavesTheLineDown) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  m_host.onOpen = [this] { m_loop.RequestStop(); };
  Run();
  EXPECT_EQ(m_host.Count("ptt on"), 0);
  EXPECT_THAT(Events(), ElementsAre("create", "open output 0", "ptt off", "close output", "ptt off"));
}

TEST_F(SignalLoopTest, AWriteFailureDropsTheLineReportsItsCodeAndKeepsPacing) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  m_host.script.writeErrors = {5};
  StopAt(3);
  Run();
  EXPECT_TRUE(m_loop.SoundCardFailed());
  EXPECT_THAT(Events(), ElementsAre("create", "open output 0", "ptt on", "request", "write", "ptt off", "error 5",
                                    "request", "pause 350", "request", "pause 350", "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, AnOutputOpenFailureNeverKeysTheLine) {
  m_doc.settings.demoMode = 0;
  m_doc.transmitState = 1;
  m_host.script.openOutput = {4};
  StopAt(1);
  Run();
  EXPECT_EQ(m_host.Count("ptt on"), 0);
  EXPECT_THAT(Events(), ElementsAre("create", "open output 4", "ptt off", "error 4", "request", "pause 350",
                                    "ptt off", "ptt off"));
}

TEST_F(SignalLoopTest, EveryRunTriesTheSoundCardAgain) {
  m_doc.settings.demoMode = 0;
  m_host.script.openInput = {4};
  StopAt(1);
  Run();
  ASSERT_TRUE(m_loop.SoundCardFailed());
  m_loop.ClearStop();
  StopAt(2);
  Run();
  EXPECT_EQ(m_host.Count("open input 0"), 1);
  EXPECT_EQ(m_host.Count("read"), 1);
  EXPECT_FALSE(m_loop.SoundCardFailed());
}

TEST_F(SignalLoopTest, MemoryRunningOutInsideTheWorkerIsReportedAndEndsItCleanly) {
  for (int transmitState : {0, 1}) {
    SCOPED_TRACE(transmitState);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.transmitState = transmitState;
    FakeHost host;
    host.allocationFails = true;
    SignalLoop loop(doc.Shared(), host, m_meter);
    EXPECT_FALSE(loop.Run());
    EXPECT_THAT(host.Events(), ElementsAre("memory", "ptt off", "ended"));
    // A later run starts from scratch.
    host.allocationFails = false;
    host.afterBlock = [&] { loop.RequestStop(); };
    loop.ClearStop();
    EXPECT_TRUE(loop.Run());
    EXPECT_EQ(host.Count("create"), 1);
  }
}

// Tabs 0..2 (spectrum, waterfall, input) draw the handed-over samples; tab 3
// ("Data Sync") draws none of them, and its buffer is left alone.
TEST_F(SignalLoopTest, TheDisplayBufferIsFilledExactlyForTheTabsThatDrawIt) {
  struct Case {
    int tab;
    bool filled;
  };
  for (int transmitState : {0, 1}) {
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
      SCOPED_TRACE("transmit " + std::to_string(transmitState) + ", tab " + std::to_string(c.tab));
      FakeDocument doc;
      doc.transmitState = transmitState;
      doc.settings.displayTab = c.tab;
      std::fill(std::begin(doc.displaySamples), std::end(doc.displaySamples), std::nan(""));
      FakeHost host;
      host.displayBusy = &doc.displayBusy;
      SignalLoop loop(doc.Shared(), host, m_meter);
      host.afterBlock = [&] { loop.RequestStop(); };
      EXPECT_TRUE(loop.Run());
      const auto written = std::count_if(std::begin(doc.displaySamples), std::end(doc.displaySamples),
                                         [](double v) { return !std::isnan(v); });
      EXPECT_EQ(written, c.filled ? SignalLoop::kDecimatedBlock : 0);
    }
  }
}

TEST_F(SignalLoopTest, ReceiveWakesTheDisplayEveryBlockButNotWhileItIsBusy) {
  m_doc.settings.displayTab = 3;
  At(3, [this] { m_doc.displayBusy = 1; });
  StopAt(4);
  Run();
  EXPECT_EQ(m_host.Count("display"), 2);
}

TEST_F(SignalLoopTest, TransmitHandsScaledSamplesToTheSampleTabsButNeverWakesDataSync) {
  m_doc.transmitState = 1;
  m_doc.settings.displayTab = 0;
  At(2, [this] { m_doc.settings.displayTab = 3; });
  StopAt(3);
  Run();
  EXPECT_EQ(m_host.Count("display"), 1);
  // The first block carries the carrier switching on; its peak (at most the
  // demo amplitude times the square root of two) arrives divided by 3.162.
  double peak = 0.0;
  for (double sample : m_doc.displaySamples) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 2369.0 * 0.5 / 3.162);
  EXPECT_LT(peak, 2369.0 * 1.5 / 3.162);
}

TEST_F(SignalLoopTest, ReceiveFrequencyIsSteeredUnderTheLockEveryBlock) {
  m_doc.settings.receiveFrequency = 1000;
  m_doc.settings.afc = 0;
  StopAt(2);
  Run();
  // With AFC off the demodulator reports its own tuning: nothing moves.
  EXPECT_EQ(m_doc.settings.receiveFrequency, 1000);
}

TEST_F(SignalLoopTest, ReceiveDecodesARecordingReadFromTheSoundCardAndFollowsItsCarrier) {
  const std::string text = "CQ CQ de KORVEN pse k";
  m_doc.settings.demoMode = 0;
  m_doc.settings.pskMode = kPskModeBpsk;
  m_doc.settings.afc = 1;
  m_doc.settings.squelchThreshold = 0;
  m_doc.settings.receiveFrequency = 1006;  // the station is 6 Hz away
  m_host.script.recording = psk_loopback::Recording(text, 1000, 40, 4);
  const int blocks = static_cast<int>(m_host.script.recording.size()) / SignalLoop::kBlock;
  StopAt(blocks);
  Run();
  EXPECT_NE(m_host.received.find(text), std::string::npos) << m_host.received;
  EXPECT_NEAR(m_doc.settings.receiveFrequency, 1000, 1);
}

// A sound card whose clock runs 5000 ppm slow or fast really samples at
// 10970 or 11080 Hz; the clock adjustment makes the demodulator work at
// 5485 or 5540 Hz, and the text comes through whole.
TEST_F(SignalLoopTest, ClockAdjustmentDecodesASoundCardRunningOffItsNominalRate) {
  struct Case {
    int clockAdjust;
    int trueRate;
  };
  const std::string text = "CQ CQ de KORVEN pse k";
  for (const Case& c : {Case{5000, 10970}, Case{-5000, 11080}}) {
    SCOPED_TRACE(c.clockAdjust);
    FakeDocument doc;
    doc.settings.demoMode = 0;
    doc.settings.clockAdjust = c.clockAdjust;
    doc.settings.pskMode = kPskModeBpsk;
    doc.settings.afc = 1;
    doc.settings.squelchThreshold = 0;
    doc.settings.receiveFrequency = 1000;
    FakeHost host;
    host.displayBusy = &doc.displayBusy;
    host.script.recording = psk_loopback::Recording(text, 1000, 40, 4, 1.0, c.trueRate);
    const int blocks = static_cast<int>(host.script.recording.size()) / SignalLoop::kBlock;
    SignalLoop loop(doc.Shared(), host, m_meter);
    host.afterBlock = [&] {
      if (host.Blocks() == blocks) loop.RequestStop();
    };
    EXPECT_TRUE(loop.Run());
    EXPECT_NE(host.received.find(text), std::string::npos) << host.received;
    EXPECT_NEAR(doc.settings.receiveFrequency, 1000, 1);
  }
}

TEST_F(SignalLoopTest, EachReceivedBlockLeavesItsSymbolTimingAndPhaseSamplesForTheDisplay) {
  m_doc.settings.demoMode = 0;
  m_doc.settings.pskMode = kPskModeBpsk;
  m_doc.settings.receiveFrequency = 1000;
  // Steady BPSK idle: a phase reversal every symbol.
  m_host.script.recording = psk_loopback::Recording("", 1000, 0, 12);
  std::fill(std::begin(m_doc.syncHistogram), std::end(m_doc.syncHistogram), -1);
  std::fill(std::begin(m_doc.syncHistory), std::end(m_doc.syncHistory), std::nan(""));
  StopAt(12);
  Run();

  // Every timing position was refilled; the one symbols are taken at holds
  // the most energy, well above the transitions between symbols.
  const int* bins = m_doc.syncHistogram;
  const int* peak = std::max_element(bins, bins + kSyncHistogramBins);
  const int* trough = std::min_element(bins, bins + kSyncHistogramBins);
  EXPECT_GE(*trough, 0);
  EXPECT_GT(*peak, 2 * *trough);
  // Idle reverses the phase every symbol: each of the scope's pairs of
  // samples a symbol apart, (0, 19), (19, 39) ... (156, 176), points down.
  const int pairs[][2] = {{0, 19}, {19, 39}, {39, 58}, {58, 78}, {78, 98}, {98, 117}, {117, 137}, {137, 156},
                          {156, 176}};
  const double* history = m_doc.syncHistory;
  for (const auto& [j, k] : pairs) {
    const double dot = history[2 * j] * history[2 * k] + history[2 * j + 1] * history[2 * k + 1];
    EXPECT_LT(dot, 0.0) << "samples " << j << " and " << k;
  }
}

TEST_F(SignalLoopTest, TransmittingLeavesTheSyncFiguresAsTheDisplayLeftThem) {
  m_doc.transmitState = 1;
  m_doc.syncHistogram[4] = 1234;
  m_doc.syncHistory[0] = 0.5;
  StopAt(3);
  Run();
  EXPECT_EQ(m_doc.syncHistogram[4], 1234);
  EXPECT_EQ(m_doc.syncHistory[0], 0.5);
}

}  // namespace
