// Received characters that wait in the main window's queue are shown
// together, in order, under every rule of the receive pane.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "panes_fixture.h"
#include "support/message_pump.h"

namespace panestest {
namespace {

std::string Letters(size_t count, char first) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

TEST_F(PanesTest, QueuedCharactersAreShownByTheFirstMessageHandled) {
  const std::string first = Letters(3000, 'A');
  PostReceived(first);
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), first);
  EXPECT_FALSE(DispatchOneEngineMessage());
}

TEST_F(PanesTest, ALongQueueArrivesWholeAndInOrder) {
  std::string sent;
  for (int line = 0; line < 900; ++line) sent += "CQ TEST DE K1ABC 5NN " + std::to_string(line) + " 0 ABCDEFGHIJKLMN\r";
  ASSERT_GT(sent.size(), 30000u);
  PostReceived(sent);
  ASSERT_TRUE(DispatchOneEngineMessage());
  // A burst is shown in parts, so the window gets to its other messages in between.
  EXPECT_LT(Receive().AllText().size(), sent.size());
  EXPECT_GT(Receive().AllText().size(), 1u);
  while (DispatchOneEngineMessage()) {
  }
  std::string shown;
  for (const char c : sent) shown += c == '\r' ? std::string("\r\n") : c == '0' ? std::string("\xD8") : std::string(1, c);
  EXPECT_EQ(Receive().AllText(), shown);
}

TEST_F(PanesTest, OtherEngineCodesKeepTheirPlaceInTheQueue) {
  m_doc->m_pSettings->echoTransmitText = 1;
  PostReceived("RYRY");
  PostEngine(0x8004, 1);  // the engine transmits: the start marker follows RYRY
  PostReceived("DE K1ABC");
  PostEngine(0x8004, 0);
  PostReceived("K");
  // The first message handled shows RYRY and then the start marker, in that order.
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText().rfind("RYRY\n<<TX Started - ", 0), 0u) << Receive().AllText();
  EXPECT_EQ(Receive().AllText().find("DE"), std::string::npos) << Receive().AllText();
  while (DispatchOneEngineMessage()) {
  }
  const std::string text = Receive().AllText();
  const size_t started = text.find("<<TX Started - ");
  const size_t ended = text.find("<<TX Ended  - ");
  ASSERT_NE(started, std::string::npos) << text;
  ASSERT_NE(ended, std::string::npos) << text;
  EXPECT_EQ(text.rfind("RYRY\n<<TX Started - ", 0), 0u) << text;
  EXPECT_NE(text.find(">>\nDE K1ABC\n<<TX Ended  - "), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 4), ">>\nK") << text;
  EXPECT_LT(started, ended);
}

TEST_F(PanesTest, ABurstDuringASelectionIsHeldAndAnOverflowShowsItAll) {
  InsertAtEnd(Receive().m_hWnd, "HELD ");
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 4);  // the operator keeps a selection
  const std::string held = Letters(200, 'a');
  PostReceived(held);
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "HELD ");
  EXPECT_EQ(Receive().HeldCount(), 200);
  EXPECT_EQ(Receive().HoldTimer(), CRcvEdit::kHoldTimerId);
  CHARRANGE selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, 0);
  EXPECT_EQ(selection.cpMax, 4);

  // 55 more fill the ring; the one after finds it full and everything shows.
  const std::string more = Letters(100, 'A');
  PostReceived(more);
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "HELD " + held + more);
  EXPECT_EQ(Receive().HeldCount(), 0);
  EXPECT_EQ(Receive().HoldTimer(), 0u);
  selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, selection.cpMax);
}

TEST_F(PanesTest, ABurstAfterTheFocusLeftReleasesTheSelectionFirst) {
  InsertAtEnd(Receive().m_hWnd, "CQ TEST");
  SetFocus(Receive().m_hWnd);
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 2);
  AppendAll("DE");
  SetFocus(Transmit().m_hWnd);
  PostReceived(" K1ABC 0");
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "CQ TESTDE K1ABC \xD8");
  const CHARRANGE selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, selection.cpMax);
}

// A release that finds a single character keeps the selection; the first
// character shown moves the caret to the end, so the next is shown too.
TEST_F(PanesTest, ABurstAfterAReleaseOnOneCharacterShowsEverything) {
  InsertAtEnd(Receive().m_hWnd, "A");
  SetFocus(Receive().m_hWnd);
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 1);
  SetFocus(Transmit().m_hWnd);
  ASSERT_TRUE(Receive().ReleasePending());
  PostReceived("BC");
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "ABC");
  EXPECT_EQ(Receive().HeldCount(), 0);
}

}  // namespace
}  // namespace panestest
