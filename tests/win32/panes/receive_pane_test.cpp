#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "panes_fixture.h"
#include "resource.h"

namespace panestest {
namespace {

std::tm MarchFourth2011() {
  std::tm time{};
  time.tm_year = 2011 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 4;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 3;
  return time;
}

struct ShowCase {
  const char* name;
  std::string before;    // already shown
  std::string received;  // then received, one character at a time
  int slashZero;
  std::string shown;     // the pane's text afterwards
};

class ReceiveShowTest : public PanesTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ReceiveShowTest, ShowsWhatArrives) {
  const ShowCase& c = GetParam();
  InsertAtEnd(Receive().m_hWnd, c.before);
  Receive().m_slashZero = c.slashZero;
  AppendAll(c.received);
  EXPECT_EQ(Receive().AllText(), c.shown);
  // Nothing is held back without a selection.
  EXPECT_EQ(Receive().HeldCount(), 0);
}

// The same characters queued at the main window as engine messages: the
// first one handled shows them all, under the same rules.
TEST_P(ReceiveShowTest, ShowsWhatArrivesQueuedAsOneBurst) {
  const ShowCase& c = GetParam();
  InsertAtEnd(Receive().m_hWnd, c.before);
  Receive().m_slashZero = c.slashZero;
  m_doc->m_pSettings->slashZero = c.slashZero;
  PostReceived(c.received);
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), c.shown);
  EXPECT_FALSE(DispatchOneEngineMessage());  // none left waiting
  EXPECT_EQ(Receive().HeldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ReceiveShowTest,
    testing::Values(ShowCase{"SlashedZero", "", "N0CALL", 1, "N\xD8" "CALL"},
                    ShowCase{"PlainZero", "", "N0CALL", 0, "N0CALL"},
                    ShowCase{"BackspaceWithOneCharacterKeepsIt", "A", "\b", 1, "A"},
                    ShowCase{"BackspaceWithTwoCharacters", "AB", "\b", 1, "A"},
                    ShowCase{"BackspaceOnEmptyPane", "", "\b", 1, ""},
                    ShowCase{"BackspacesAfterReceivedText", "", "CQ DX\b\b", 1, "CQ "},
                    ShowCase{"CarriageReturnStartsALine", "", "CQ\rDE", 1, "CQ\r\nDE"},
                    ShowCase{"LineFeedNeverAppears", "", "CQ\r\nDE\nK", 1, "CQ\r\nDEK"},
                    ShowCase{"OtherControlCodesDropped", "", "A\x07\x01\x1f" "B", 1, "AB"},
                    ShowCase{"HighCharactersShown", "", "\xE9\xFF\xD8", 0, "\xE9\xFF\xD8"},
                    ShowCase{"BackspacesInsideTheText", "DE", " K1AB\bC\b\b\bXYZ\r0", 1, "DE KXYZ\r\n\xD8"},
                    ShowCase{"BackspacesOnOneCharacterKeepIt", "", "A\b\bB", 0, "AB"}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(PanesTest, ReceivePaneTakesTheSettingsAtItsInitialUpdate) {
  const StationSettings& s = *m_doc->m_pSettings;
  EXPECT_EQ(Receive().m_slashZero, s.slashZero);
  EXPECT_EQ(GetDlgCtrlID(Receive().m_hWnd), 1002);
  const LONG style = GetWindowLongA(Receive().m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_EQ(Receive().ReceiveFormat().crTextColor, s.receiveColour);
  // The echo format is built from the transmit font and the sent-text colour.
  EXPECT_EQ(Receive().EchoFormat().crTextColor, s.sentColour);
  AppendAll("K");
  EXPECT_EQ(ColourOf(Receive().m_hWnd, 0, 1), s.receiveColour);
}

struct FontCase {
  const char* name;
  FontRecord font;
  DWORD effects;
  LONG twips;
};

FontRecord MakeFont(std::int32_t height, std::int32_t weight, bool italic, bool underline, bool strikeOut,
                    std::uint8_t charSet, std::uint8_t pitchAndFamily, const char* face) {
  FontRecord font;
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfPitchAndFamily = pitchAndFamily;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
  return font;
}

class ReceiveFontTest : public PanesTest, public testing::WithParamInterface<FontCase> {};

TEST_P(ReceiveFontTest, CharacterFormatsFollowTheFonts) {
  const FontCase& c = GetParam();
  const FontRecord other = MakeFont(-14, 400, false, false, false, 0, 0x31, "Courier New");
  Receive().SetFonts(c.font, other, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
  const CHARFORMATA& format = Receive().ReceiveFormat();
  EXPECT_EQ(format.cbSize, 60u);
  EXPECT_EQ(format.dwMask, static_cast<DWORD>(CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR |
                                              CFM_SIZE | CFM_FACE | CFM_CHARSET));
  EXPECT_EQ(format.dwEffects, c.effects);
  EXPECT_EQ(format.yHeight, c.twips);
  EXPECT_EQ(format.crTextColor, RGB(1, 2, 3));
  EXPECT_EQ(format.bCharSet, c.font.lfCharSet);
  EXPECT_EQ(format.bPitchAndFamily, c.font.lfPitchAndFamily);
  EXPECT_STREQ(format.szFaceName, c.font.lfFaceName);
  const CHARFORMATA& echo = Receive().EchoFormat();
  EXPECT_EQ(echo.yHeight, 280);
  EXPECT_EQ(echo.crTextColor, RGB(4, 5, 6));
  EXPECT_STREQ(echo.szFaceName, "Courier New");
  EXPECT_EQ(echo.bPitchAndFamily, 0x31);

  // The receive format is the control's default: new text takes it.
  AppendAll("CQ");
  CHARFORMATA shown{};
  shown.cbSize = sizeof shown;
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 2);
  SendMessageA(Receive().m_hWnd, EM_GETCHARFORMAT, 1, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown.crTextColor, RGB(1, 2, 3));
  EXPECT_EQ(shown.yHeight, c.twips);
  EXPECT_EQ(shown.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT), c.effects);
  EXPECT_STREQ(shown.szFaceName, c.font.lfFaceName);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ReceiveFontTest,
    testing::Values(FontCase{"DefaultArial", MakeFont(-10, 0, false, false, false, 0, 0x22, "Arial"), 0, 200},
                    FontCase{"BoldAbove500", MakeFont(-12, 700, false, false, false, 0, 0x22, "Arial"), CFE_BOLD, 240},
                    FontCase{"Weight500IsNotBold", MakeFont(-12, 500, false, false, false, 0, 0x22, "Arial"), 0, 240},
                    FontCase{"AllEffects", MakeFont(-9, 800, true, true, true, 0, 0x31, "Courier New"),
                             CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT, 180}),
    [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST_F(PanesTest, HeldRingOf300CharactersLosesNothing) {
  InsertAtEnd(Receive().m_hWnd, "HELD ");
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 4);  // the operator keeps a selection
  std::string arriving;
  for (int i = 0; i < 300; ++i) arriving += static_cast<char>('A' + i % 26);

  AppendAll(arriving.substr(0, 255));
  EXPECT_EQ(Receive().AllText(), "HELD ");
  EXPECT_EQ(Receive().HeldCount(), 255);
  EXPECT_EQ(Receive().HoldTimer(), CRcvEdit::kHoldTimerId);

  // The 256th finds the ring full: the selection goes and everything shows.
  AppendAll(arriving.substr(255, 1));
  EXPECT_EQ(Receive().AllText(), "HELD " + arriving.substr(0, 256));
  EXPECT_EQ(Receive().HeldCount(), 0);
  EXPECT_EQ(Receive().HoldTimer(), 0u);
  const CHARRANGE selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, selection.cpMax);

  AppendAll(arriving.substr(256));
  EXPECT_EQ(Receive().AllText(), "HELD " + arriving);
}

TEST_F(PanesTest, HoldTimerReleasesTheSelectionAndTheNextCharacterShowsTheHeldText) {
  InsertAtEnd(Receive().m_hWnd, "CQ TEST");
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 3, 7);
  AppendAll("DE ");
  EXPECT_EQ(Receive().AllText(), "CQ TEST");
  ASSERT_EQ(Receive().HoldTimer(), CRcvEdit::kHoldTimerId);
  EXPECT_EQ(CRcvEdit::kHoldTimerMs, 10000u);

  SendMessageA(Receive().m_hWnd, WM_TIMER, CRcvEdit::kHoldTimerId, 0);
  EXPECT_EQ(Receive().HoldTimer(), 0u);
  const CHARRANGE selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, 7);
  EXPECT_EQ(selection.cpMax, 7);
  // Held characters wait for the next one.
  EXPECT_EQ(Receive().AllText(), "CQ TEST");
  EXPECT_EQ(Receive().HeldCount(), 3);

  AppendAll("K");
  EXPECT_EQ(Receive().AllText(), "CQ TESTDE K");
  EXPECT_EQ(Receive().HeldCount(), 0);
}

TEST_F(PanesTest, SecondCharacterDuringAHoldDoesNotStartASecondTimer) {
  InsertAtEnd(Receive().m_hWnd, "CQ TEST");
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 2);
  AppendAll("A");
  const UINT_PTR first = Receive().HoldTimer();
  AppendAll("B");
  EXPECT_EQ(Receive().HoldTimer(), first);
  EXPECT_EQ(Receive().HeldCount(), 2);
}

TEST_F(PanesTest, LosingTheFocusLetsTheNextCharacterShowEverythingHeld) {
  InsertAtEnd(Receive().m_hWnd, "CQ TEST");
  SetFocus(Receive().m_hWnd);
  ASSERT_EQ(GetFocus(), Receive().m_hWnd);
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 2);
  AppendAll("DE");
  EXPECT_EQ(Receive().AllText(), "CQ TEST");

  SetFocus(Transmit().m_hWnd);  // the operator clicks into the transmit pane
  EXPECT_TRUE(Receive().ReleasePending());
  AppendAll("K");
  EXPECT_EQ(Receive().AllText(), "CQ TESTDEK");
  EXPECT_FALSE(Receive().ReleasePending());
  EXPECT_EQ(Receive().HoldTimer(), 0u);
  const CHARRANGE selection = Selection(Receive().m_hWnd);
  EXPECT_EQ(selection.cpMin, selection.cpMax);
}

TEST_F(PanesTest, CopyTakesTheSelectionAndMovesTheFocusToTheTransmitPane) {
  InsertAtEnd(Receive().m_hWnd, "CQ DE K1ABC");
  SetFocus(Receive().m_hWnd);
  SendMessageA(Receive().m_hWnd, EM_SETSEL, 6, 11);
  // Through the control's own menu command.
  SendMessageA(Receive().m_hWnd, WM_COMMAND, ID_EDIT_COPY, 0);
  EXPECT_EQ(GetFocus(), Transmit().m_hWnd);
  EXPECT_TRUE(Receive().ReleasePending());
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  const std::string copied = data ? static_cast<const char*>(GlobalLock(data)) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, "K1ABC");
}

struct MarkerCase {
  const char* name;
  int echo;
  int localTime;
  std::string between;  // received while transmitting
  std::string shown;
};

class ReceiveMarkerTest : public PanesTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(ReceiveMarkerTest, MarksATransmission) {
  const MarkerCase& c = GetParam();
  AppendAll("CQ");
  Receive().WriteTxMarkerAt(c.echo != 0, true, c.localTime != 0, MarchFourth2011());
  AppendAll(c.between);
  Receive().WriteTxMarkerAt(c.echo != 0, false, c.localTime != 0, MarchFourth2011());
  EXPECT_EQ(Receive().AllText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReceiveMarkerTest,
    testing::Values(
        MarkerCase{"EchoUtcNothingBetween", 1, 0, "",
                   "CQ\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>\n\n<<TX Ended  - 04 Mar 2011 09:05:03 UTC>>\n"},
        MarkerCase{"EchoUtcWithEchoedText", 1, 0, "DE K1ABC",
                   "CQ\n<<TX Started - 04 Mar 2011 09:05:03 UTC>>\nDE K1ABC\n<<TX Ended  - 04 Mar 2011 09:05:03 "
                   "UTC>>\n"},
        MarkerCase{"NoEchoUtcOneLine", 0, 0, "",
                   "CQ\n<<TX Started - 04 Mar 2011 09:05:03 UTC>><<TX Ended - 04 Mar 2011 09:05:03 UTC>>\n"},
        MarkerCase{"NoEchoLocal", 0, 1, "",
                   "CQ\n<<TX Started - 4 Mar 2011 9:05:03 AM >><<TX Ended - 4 Mar 2011 9:05:03 AM >>\n"},
        MarkerCase{"EchoLocal", 1, 1, "",
                   "CQ\n<<TX Started - 4 Mar 2011 9:05:03 AM >>\n\n<<TX Ended  - 4 Mar 2011 9:05:03 AM >>\n"}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST_F(PanesTest, EchoMarkersSitOnTheirOwnLines) {
  Receive().WriteTxMarkerAt(true, true, false, MarchFourth2011());
  Receive().WriteTxMarkerAt(true, false, false, MarchFourth2011());
  const HWND edit = Receive().m_hWnd;
  std::vector<std::string> lines;
  const int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[256] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof buffer - 1;
    const LRESULT length = SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer));
    std::string line(buffer, static_cast<size_t>(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("<<TX Started - ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("<<TX Ended  - ", 0), 0u) << lines[1];
}

TEST_F(PanesTest, StartMarkerTakesTheEchoFormatAndClearGoesBackToTheReceiveFormat) {
  const StationSettings& s = *m_doc->m_pSettings;
  AppendAll("CQ");
  Receive().WriteTxMarkerAt(true, true, false, MarchFourth2011());
  const LONG length = static_cast<LONG>(Receive().AllText().size());
  EXPECT_EQ(ColourOf(Receive().m_hWnd, length - 5, length - 1), s.sentColour);
  Receive().Clear();
  EXPECT_EQ(Receive().AllText(), "");
  AppendAll("K1ABC");
  EXPECT_EQ(ColourOf(Receive().m_hWnd, 0, 5), s.receiveColour);
}

// The engine's loop-back echo of a transmission, framed by its own reports.
TEST_F(PanesTest, EchoArrivesBetweenTheMarkersInTheEchoFormat) {
  const StationSettings& s = *m_doc->m_pSettings;
  m_doc->m_pSettings->echoTransmitText = 1;
  m_doc->m_pConsole->Xmit();
  PostEngine(0x8004, 1);  // the engine confirms the switch: nothing more
  PostReceived("CQ DE K1ABC K");
  PostEngine(0x8004, 0);  // back in receive at the stop
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  const std::string text = Receive().AllText();
  const size_t echo = text.find(" UTC>>\nCQ DE K1ABC K\n<<TX Ended  - ");
  ASSERT_NE(echo, std::string::npos) << text;
  EXPECT_EQ(text.find("<<TX Started", 2), std::string::npos) << text;  // one transmission
  const LONG from = static_cast<LONG>(echo + std::string(" UTC>>\n").size());
  EXPECT_EQ(ColourOf(Receive().m_hWnd, from, from + 13), s.sentColour);
  // The next station's text is received text again.
  PostReceived("K6XYZ");
  Pump();
  const LONG length = static_cast<LONG>(Receive().AllText().size());
  EXPECT_EQ(ColourOf(Receive().m_hWnd, length - 5, length), s.receiveColour);
}

TEST_F(PanesTest, ConsoleXmitAndRcveWriteTheMarkersWithTheCurrentTime) {
  m_doc->m_pSettings->echoTransmitText = 1;
  m_doc->m_pSettings->localTime = 0;
  m_doc->m_pConsole->Xmit();
  m_doc->m_pConsole->Xmit();  // already transmitting: no second marker
  m_doc->m_pConsole->Rcve();
  const std::string text = Receive().AllText();
  EXPECT_EQ(text.rfind("\n<<TX Started - ", 0), 0u) << text;
  EXPECT_NE(text.find(" UTC>>\n\n<<TX Ended  - "), std::string::npos) << text;
  EXPECT_EQ(text.find("<<TX Started", 2), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
}

struct MenuCase {
  const char* name;
  bool select;
  bool copyEnabled;
};

class ReceiveMenuTest : public PanesTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(ReceiveMenuTest, CopyFollowsTheSelection) {
  InsertAtEnd(Receive().m_hWnd, "CQ DE K1ABC");
  if (GetParam().select) SendMessageA(Receive().m_hWnd, EM_SETSEL, 0, 2);
  HMENU menu = Receive().LoadContextMenu();
  ASSERT_NE(menu, nullptr);
  const UINT copy = GetMenuState(menu, ID_EDIT_COPY, MF_BYCOMMAND);
  EXPECT_EQ((copy & MF_GRAYED) == 0, GetParam().copyEnabled);
  for (UINT id = ID_CAPTURE_NAME; id <= ID_CAPTURE_RSTS; ++id) {
    EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
  }
  DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(Selections, ReceiveMenuTest,
                         testing::Values(MenuCase{"NothingSelected", false, false}, MenuCase{"Selected", true, true}),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(PanesTest, PlainKeyTypedInTheReceivePaneTypesInTheTransmitPane) {
  SetFocus(Receive().m_hWnd);
  PressKey(Receive().m_hWnd, WM_KEYDOWN, 'A');
  PressKey(Transmit().m_hWnd, WM_KEYUP, 'A');
  EXPECT_EQ(GetFocus(), Transmit().m_hWnd);
  EXPECT_EQ(Text(Transmit().m_hWnd), "a");
  EXPECT_EQ(Receive().AllText(), "");
}

TEST_F(PanesTest, CtrlChordsStayWithTheReceivePane) {
  SetFocus(Receive().m_hWnd);
  PressKey(Receive().m_hWnd, WM_KEYDOWN, VK_CONTROL);
  PressKey(Receive().m_hWnd, WM_KEYDOWN, 'C');
  EXPECT_EQ(GetFocus(), Receive().m_hWnd);
  EXPECT_EQ(Text(Transmit().m_hWnd), "");
  // Releasing Ctrl: the next plain key goes over again.
  PressKey(Receive().m_hWnd, WM_KEYUP, VK_CONTROL);
  PressKey(Receive().m_hWnd, WM_KEYDOWN, 'B');
  EXPECT_EQ(GetFocus(), Transmit().m_hWnd);
  EXPECT_EQ(Text(Transmit().m_hWnd), "b");
}

TEST_F(PanesTest, F10InTheReceivePaneGoesOverAsAPlainKey) {
  SetFocus(Receive().m_hWnd);
  MSG msg{Receive().m_hWnd, WM_SYSKEYDOWN, VK_F10, 1, 0, {}};
  EXPECT_FALSE(Receive().PreTranslateMessage(msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(GetFocus(), Transmit().m_hWnd);
  MSG posted{};
  ASSERT_TRUE(PeekMessageA(&posted, Transmit().m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(posted.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(posted.wParam, static_cast<WPARAM>(VK_F10));
}

TEST_F(PanesTest, EngineCharactersLandInTheReceivePane) {
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  m_doc->m_pSettings->slashZero = 1;
  for (const char c : std::string("N0CALL\r\n")) {
    SendMessageA(m_frame->m_hWnd, engineMessage, 0x8003, static_cast<unsigned char>(c));
  }
  EXPECT_EQ(Receive().AllText(), "N\xD8" "CALL\r\n");
}

}  // namespace
}  // namespace panestest
