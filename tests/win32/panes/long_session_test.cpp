#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "panes_fixture.h"
#include "panes/rich_edit.h"
#include "resource.h"

namespace panestest {
namespace {

constexpr size_t kDayOfTraffic = 4 * 1024 * 1024;  // bytes held by the receive pane
constexpr size_t kLineLength = 62;                 // characters before each line break

// Contest-like lines of text, CR LF after each, about `size` bytes.
std::string Traffic(size_t size) {
  std::string text;
  text.reserve(size + kLineLength);
  int serial = 0;
  while (text.size() < size) {
    std::string line = "CQ TEST DE K1ABC 5NN " + std::to_string(serial++) + " ";
    while (line.size() < kLineLength) line += static_cast<char>('A' + line.size() % 26);
    text += line + "\r\n";
  }
  return text;
}

TEST_F(PanesTest, BothPanesLiftTheControlsTextLimit) {
  for (HWND edit : {Receive().m_hWnd, Transmit().m_hWnd}) {
    EXPECT_GE(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), richedit::kTextLimit);
  }
}

TEST_F(PanesTest, ReceivePaneHoldingMegabytesShowsEveryNewCharacterAndSavesAllOfIt) {
  const std::string earlier = Traffic(kDayOfTraffic);
  InsertAtEnd(Receive().m_hWnd, earlier);
  ASSERT_EQ(static_cast<size_t>(SendMessageA(Receive().m_hWnd, WM_GETTEXTLENGTH, 0, 0)), earlier.size());

  m_doc->m_pSettings->slashZero = 0;
  Receive().m_slashZero = 0;
  const std::string arriving = "N0CALL DE K1ABC\rTU";
  AppendAll(arriving);
  const std::string expected = earlier + "N0CALL DE K1ABC\r\nTU";
  const std::string text = Receive().AllText();
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
  // The last line is in view: the control scrolled with the text.
  const LRESULT firstVisible = SendMessageA(Receive().m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT lines = SendMessageA(Receive().m_hWnd, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(firstVisible, lines / 2);

  const std::string file = m_folder.File("day.txt");
  ASSERT_TRUE(m_doc->OnSaveDocument(file));
  const std::string saved = testsupport::ReadWholeFile(file);
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected);
}

TEST_F(PanesTest, TransmitPaneKeepsTakingTypedTextPastTheDefaultLimit) {
  constexpr size_t kPastTheDefaultLimit = 40000;
  const std::string longText = Traffic(kPastTheDefaultLimit);
  InsertAtEnd(Transmit().m_hWnd, longText);
  SetFocus(Transmit().m_hWnd);
  SendMessageA(Transmit().m_hWnd, WM_CHAR, 'k', 1);
  const std::string text = Text(Transmit().m_hWnd);
  ASSERT_EQ(text.size(), longText.size() + 1);
  EXPECT_EQ(text.back(), 'k');
  SendMessageA(Transmit().m_hWnd, WM_XMIT_REQUEST, 0, 0);
  EXPECT_EQ(Transmit().SentPosition(), static_cast<LONG>(text.size()));
}

}  // namespace
}  // namespace panestest
