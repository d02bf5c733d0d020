// The console's transmit buttons in the running program, against the engine stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_ids.h"
#include "korven_session.h"
#include "support/message_pump.h"

namespace {

using namespace e2e::control;

using e2e::KorvenSession;

constexpr int kRstrField = 1067;
constexpr int kRstsField = 1068;
constexpr int kXmit = 1060;
constexpr int kRcve = 1061;
constexpr int kAbortNow = 1063;

std::vector<std::string> TransmitCommands(const KorvenSession& session) {
  std::vector<std::string> lines;
  for (const std::string& line : session.EngineLog()) {
    if (line.rfind("code 3 ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

void Click(const KorvenSession& session, int id) {
  PostMessageA(e2e::FindChildById(session.MainWindow(), id), BM_CLICK, 0, 0);
}

TEST(KorvenConsole, TransmitButtonsTellTheEngineAndAbortNeverStartsATransmission) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  // Default 599 is on at start-up.
  EXPECT_TRUE(session.WaitForControlText(kRstrField, "599")) << session.ControlText(kRstrField);
  EXPECT_TRUE(session.WaitForControlText(kRstsField, "599")) << session.ControlText(kRstsField);

  const auto commandsReach = [&](size_t count) {
    return testsupport::PumpUntil([&] { return TransmitCommands(session).size() >= count; }, 15000);
  };
  Click(session, kXmit);
  ASSERT_TRUE(commandsReach(1));
  Click(session, kAbortNow);  // while transmitting
  ASSERT_TRUE(commandsReach(2));
  Click(session, kAbortNow);  // while receiving
  ASSERT_TRUE(commandsReach(3));
  // Still receiving: Xmit starts a transmission with its start marker.
  Click(session, kXmit);
  ASSERT_TRUE(commandsReach(4));
  Click(session, kRcve);
  ASSERT_TRUE(commandsReach(5));
  EXPECT_EQ(TransmitCommands(session), (std::vector<std::string>{"code 3 value 2", "code 3 value 0", "code 3 value 0",
                                                                  "code 3 value 2", "code 3 value 1"}));
  const std::string shown = session.ControlText(kReceivePane);
  size_t started = 0;
  for (size_t at = shown.find("<<TX Started"); at != std::string::npos; at = shown.find("<<TX Started", at + 1)) {
    ++started;
  }
  EXPECT_EQ(started, 2u) << shown;
  EXPECT_EQ(session.Close(), 0);
}

}  // namespace
