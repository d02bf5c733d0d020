// Typed text reaches the engine while KORVEN transmits: the signal thread's
// requests, one per block, make the transmit pane hand over what is unsent.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "control_ids.h"
#include "korven_session.h"
#include "support/message_pump.h"

namespace {

using namespace e2e::control;

using e2e::KorvenSession;

constexpr int kXmitButton = 1060;
constexpr int kRcveButton = 1061;

// The characters the engine was given to send (code 4), in order.
std::string SentToEngine(const KorvenSession& session) {
  std::string sent;
  const std::string prefix = "code 4 value ";
  for (const std::string& line : session.EngineLog()) {
    if (line.rfind(prefix, 0) == 0) sent.push_back(static_cast<char>(std::stoi(line.substr(prefix.size()))));
  }
  return sent;
}

void Type(HWND pane, const std::string& text) {
  for (char c : text) PostMessageA(pane, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void Click(HWND mainWindow, int buttonId) {
  HWND button = e2e::FindChildById(mainWindow, buttonId);
  ASSERT_NE(button, nullptr);
  PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

TEST(KorvenTransmit, TypedTextReachesTheEngineInOrderOnceEachWhileTransmittingOnly) {
  KorvenSession session;
  ASSERT_TRUE(session.Start());
  HWND pane = e2e::FindChildById(session.MainWindow(), kTransmitPane);
  ASSERT_NE(pane, nullptr);

  // Typed while receiving: nothing goes out yet.
  const std::string first = "CQ CQ DE W1AW ";
  Type(pane, first);
  ASSERT_TRUE(session.WaitForControlText(kTransmitPane, first)) << session.ControlText(kTransmitPane);
  testsupport::PumpFor(800);  // two blocks of the demo engine
  EXPECT_EQ(SentToEngine(session), "");

  Click(session.MainWindow(), kXmitButton);
  ASSERT_TRUE(session.WaitForEngineLogLine("code 3 value 2"));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return SentToEngine(session) == first; }, 15000))
      << SentToEngine(session);

  // Typed while transmitting: handed over at the next blocks.
  const std::string second = "TEST 123 K";
  Type(pane, second);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return SentToEngine(session).size() >= (first + second).size(); }, 15000))
      << SentToEngine(session);
  testsupport::PumpFor(800);  // nothing more, nothing twice
  EXPECT_EQ(SentToEngine(session), first + second);

  Click(session.MainWindow(), kRcveButton);
  ASSERT_TRUE(session.WaitForEngineLogLine("code 3 value 1"));
  Type(pane, "LATER");
  ASSERT_TRUE(session.WaitForControlText(kTransmitPane, "LATER")) << session.ControlText(kTransmitPane);
  testsupport::PumpFor(800);
  EXPECT_EQ(SentToEngine(session), first + second);

  // Closing stops the signal thread; the program ends normally.
  EXPECT_EQ(session.Close(), 0);
}

}  // namespace
