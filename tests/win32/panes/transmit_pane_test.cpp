#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "panes_fixture.h"
#include "psk/runtime/signal_thread_win32.h"
#include "resource.h"
#include "support/message_pump.h"

namespace panestest {
namespace {

std::vector<std::int32_t> Values(const std::string& characters) {
  std::vector<std::int32_t> values;
  for (const char c : characters) values.push_back(static_cast<signed char>(c));
  return values;
}

void RequestCharacters(HWND transmit) {
  SendMessageA(transmit, WM_XMIT_REQUEST, 0, 0);
}

struct PumpCase {
  const char* name;
  std::string text;
  std::vector<std::int32_t> sent;
};

class PumpTest : public PanesTest, public testing::WithParamInterface<PumpCase> {};

TEST_P(PumpTest, OneRequestHandsOverEveryUnsentCharacterInOrder) {
  const PumpCase& c = GetParam();
  InsertAtEnd(Transmit().m_hWnd, c.text);
  Pump();
  EXPECT_TRUE(m_engine.SentCharacters().empty());  // nothing leaves before the request

  PostMessageA(Transmit().m_hWnd, WM_XMIT_REQUEST, 0, 0);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), c.sent);
  EXPECT_EQ(Transmit().SentPosition(), static_cast<LONG>(c.text.size()));
  EXPECT_EQ(Text(Transmit().m_hWnd), c.text);
  const COLORREF sent = m_doc->m_pSettings->sentColour;
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 0, static_cast<LONG>(c.text.size())), sent);

  // A second request has nothing left to send.
  m_engine.Forget();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_TRUE(m_engine.SentCharacters().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PumpTest,
    testing::Values(PumpCase{"CqCq", "cq cq", Values("cq cq")},
                    PumpCase{"EvenLength", "cq", Values("cq")},
                    PumpCase{"OneCharacter", "k", Values("k")},
                    PumpCase{"SlashedZeroGoesAsTheDigit", "N\xD8" "CALL", Values("N0CALL")},
                    PumpCase{"HighCharacterSignExtended", "\xE9", {-23}},
                    PumpCase{"LineBreakOnAPairBoundary", "ab\r\ncd", Values("ab\r\ncd")},
                    PumpCase{"LineBreakAcrossAPair", "abc\r\nde", Values("abc\r\nde")},
                    PumpCase{"OddLengthWithLineBreak", "a\r\nb", Values("a\r\nb")}),
    [](const testing::TestParamInfo<PumpCase>& info) { return std::string(info.param.name); });

// While no signal thread runs to ask for the next characters, the pane asks
// itself at the engine's pace, and only while transmitting.
TEST_F(PanesTest, WithoutASignalThreadThePumpPacesItselfWhileTransmitting) {
  using testsupport::PumpFor;
  using testsupport::PumpUntil;
  CSignalThread* signal = m_doc->m_pConsole->SignalThread();
  ASSERT_FALSE(Transmit().OwnPacing());
  signal->Stop();
  ASSERT_TRUE(PumpUntil([&] { return Transmit().OwnPacing(); }));
  InsertAtEnd(Transmit().m_hWnd, "cq");
  PumpFor(3 * CXmitEdit::kOwnPacingMs);
  EXPECT_TRUE(m_engine.SentCharacters().empty());  // receiving: nothing goes

  m_doc->m_transmitState = 1;
  ASSERT_TRUE(PumpUntil([&] { return m_engine.SentCharacters() == Values("cq"); }));
  InsertAtEnd(Transmit().m_hWnd, " de");
  EXPECT_TRUE(PumpUntil([&] { return m_engine.SentCharacters() == Values("cq de"); }));
  m_doc->m_transmitState = 0;

  signal->Start(m_doc);
  EXPECT_TRUE(PumpUntil([&] { return !Transmit().OwnPacing(); }));
}

TEST_F(PanesTest, PumpSendsOnlyTextAddedSinceItLastRan) {
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  RequestCharacters(Transmit().m_hWnd);
  InsertAtEnd(Transmit().m_hWnd, " de k1abc");
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), Values("cq cq de k1abc"));
  EXPECT_EQ(Transmit().SentPosition(), 14);
}

TEST_F(PanesTest, NewTextAfterThePumpTakesTheUnsentFormat) {
  const StationSettings& s = *m_doc->m_pSettings;
  InsertAtEnd(Transmit().m_hWnd, "cq");
  RequestCharacters(Transmit().m_hWnd);
  SetFocus(Transmit().m_hWnd);
  SendMessageA(Transmit().m_hWnd, WM_CHAR, 'x', 1);
  EXPECT_EQ(Text(Transmit().m_hWnd), "cqx");
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 0, 2), s.sentColour);
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 2, 3), s.transmitColour);
}

TEST_F(PanesTest, RemovingSentTextKeepsTheUnsentText) {
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  RequestCharacters(Transmit().m_hWnd);
  InsertAtEnd(Transmit().m_hWnd, " de");
  Transmit().RemoveSentText();
  EXPECT_EQ(Text(Transmit().m_hWnd), " de");
  EXPECT_EQ(Transmit().SentPosition(), 0);
  Pump();
  m_engine.Forget();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), Values(" de"));
}

// A macro's stop mark ends the transmission once the engine has sent what
// came before it; text queued behind it (the next macro, typed while the
// engine finishes) must not go out into a transmission that is ending.
TEST_F(PanesTest, TextBehindAStopMarkWaitsForTheNextTransmission) {
  m_doc->m_pConsole->Xmit();
  InsertAtEnd(Transmit().m_hWnd, "73 k1abc\\tu k7bl");
  RequestCharacters(Transmit().m_hWnd);
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), Values("73 k1abc\\"));
  EXPECT_EQ(Transmit().SentPosition(), 9);
  // The engine reports it is back in receive: the sent part goes, the rest stays unsent.
  m_doc->m_pConsole->Rcve();
  EXPECT_EQ(Text(Transmit().m_hWnd), "tu k7bl");
  m_engine.Forget();
  m_doc->m_pConsole->Xmit();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), Values("tu k7bl"));
}

TEST_F(PanesTest, RcveEndsTheTransmissionAndRemovesTheSentText) {
  m_doc->m_pConsole->Xmit();
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  RequestCharacters(Transmit().m_hWnd);
  InsertAtEnd(Transmit().m_hWnd, " k");
  m_doc->m_pConsole->Rcve();
  EXPECT_EQ(Text(Transmit().m_hWnd), " k");
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 0, 2), m_doc->m_pSettings->transmitColour);
  EXPECT_NE(Receive().AllText().find("<<TX Ended"), std::string::npos);
}

TEST_F(PanesTest, FontChangeMakesEverythingUnsent) {
  const StationSettings& s = *m_doc->m_pSettings;
  InsertAtEnd(Transmit().m_hWnd, "cq");
  RequestCharacters(Transmit().m_hWnd);
  ASSERT_EQ(Transmit().SentPosition(), 2);
  Transmit().SetFonts(s.transmitFont, s.sentFont, RGB(10, 20, 30), RGB(40, 50, 60), s.transmitBackground);
  EXPECT_EQ(Transmit().SentPosition(), 0);
  EXPECT_EQ(Transmit().UnsentFormat().crTextColor, RGB(10, 20, 30));
  EXPECT_EQ(Transmit().SentFormat().crTextColor, RGB(40, 50, 60));
  Pump();
  m_engine.Forget();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_EQ(m_engine.SentCharacters(), Values("cq"));
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 0, 2), RGB(40, 50, 60));
}

TEST_F(PanesTest, ClearEmptiesThePaneAndNothingIsLeftToSend) {
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  RequestCharacters(Transmit().m_hWnd);
  InsertAtEnd(Transmit().m_hWnd, " de");
  Transmit().Clear();
  EXPECT_EQ(Text(Transmit().m_hWnd), "");
  EXPECT_EQ(Transmit().SentPosition(), 0);
  Pump();
  m_engine.Forget();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_TRUE(m_engine.SentCharacters().empty());
}

TEST_F(PanesTest, DeletingSentTextLowersTheSentPositionWithoutSending) {
  InsertAtEnd(Transmit().m_hWnd, "hello");
  RequestCharacters(Transmit().m_hWnd);
  ASSERT_EQ(Transmit().SentPosition(), 5);
  SendMessageA(Transmit().m_hWnd, EM_SETSEL, 3, 5);
  SendMessageA(Transmit().m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  Pump();
  m_engine.Forget();
  RequestCharacters(Transmit().m_hWnd);
  Pump();
  EXPECT_TRUE(m_engine.SentCharacters().empty());
  EXPECT_EQ(Transmit().SentPosition(), 3);
}

TEST_F(PanesTest, UpdateHandlerRecoloursChangesMadeWhileAnotherWindowHasTheFocus) {
  const StationSettings& s = *m_doc->m_pSettings;
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  RequestCharacters(Transmit().m_hWnd);
  SetFocus(Receive().m_hWnd);
  // A change from outside, with the modified mark set, as typing would leave it.
  SendMessageA(Transmit().m_hWnd, EM_SETSEL, 3, 5);
  SendMessageA(Transmit().m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("de k"));
  SendMessageA(Transmit().m_hWnd, EM_SETMODIFY, TRUE, 0);
  Transmit().OnUpdate();
  EXPECT_EQ(GetFocus(), Transmit().m_hWnd);
  EXPECT_EQ(Transmit().SentPosition(), 5);
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 0, 5), s.sentColour);
  EXPECT_EQ(ColourOf(Transmit().m_hWnd, 5, 7), s.transmitColour);
  EXPECT_EQ(SendMessageA(Transmit().m_hWnd, EM_GETMODIFY, 0, 0), 0);
  const CHARRANGE selection = Selection(Transmit().m_hWnd);
  EXPECT_EQ(selection.cpMin, 7);
  EXPECT_EQ(selection.cpMax, 7);
}

TEST_F(PanesTest, UpdateHandlerLeavesTheControlAloneWhileItHasTheFocus) {
  InsertAtEnd(Transmit().m_hWnd, "hello");
  RequestCharacters(Transmit().m_hWnd);
  SetFocus(Transmit().m_hWnd);
  SendMessageA(Transmit().m_hWnd, EM_SETSEL, 0, 5);
  SendMessageA(Transmit().m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("k"));
  SendMessageA(Transmit().m_hWnd, EM_SETMODIFY, TRUE, 0);
  Transmit().OnUpdate();
  EXPECT_EQ(Transmit().SentPosition(), 5);  // lowered only by the pump
  EXPECT_NE(SendMessageA(Transmit().m_hWnd, EM_GETMODIFY, 0, 0), 0);
}

void PutTextOnClipboard(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (text) {
    const size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
  }
  CloseClipboard();
}

struct TransmitMenuCase {
  const char* name;
  bool select;
  const char* clipboard;
  bool typed;  // something to undo
  bool cutAndClear, paste, undo;
};

class TransmitMenuTest : public PanesTest, public testing::WithParamInterface<TransmitMenuCase> {};

TEST_P(TransmitMenuTest, ItemsFollowSelectionClipboardAndUndo) {
  const TransmitMenuCase& c = GetParam();
  PutTextOnClipboard(c.clipboard);
  InsertAtEnd(Transmit().m_hWnd, "cq cq");
  SendMessageA(Transmit().m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
  SetFocus(Transmit().m_hWnd);
  if (c.typed) SendMessageA(Transmit().m_hWnd, WM_CHAR, 'k', 1);
  if (c.select) SendMessageA(Transmit().m_hWnd, EM_SETSEL, 0, 2);
  HMENU menu = Transmit().LoadContextMenu();
  ASSERT_NE(menu, nullptr);
  const auto enabled = [menu](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) == 0; };
  EXPECT_EQ(enabled(ID_EDIT_CUT), c.cutAndClear);
  EXPECT_EQ(enabled(ID_EDIT_CLEAR), c.cutAndClear);
  EXPECT_EQ(enabled(ID_EDIT_PASTE), c.paste);
  EXPECT_EQ(enabled(ID_EDIT_UNDO), c.undo);
  DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(
    States, TransmitMenuTest,
    testing::Values(TransmitMenuCase{"AllGreyed", false, nullptr, false, false, false, false},
                    TransmitMenuCase{"SelectionOnly", true, nullptr, false, true, false, false},
                    TransmitMenuCase{"ClipboardText", false, "de", false, false, true, false},
                    TransmitMenuCase{"AfterTyping", false, nullptr, true, false, false, true},
                    TransmitMenuCase{"Everything", true, "de", true, true, true, true}),
    [](const testing::TestParamInfo<TransmitMenuCase>& info) { return std::string(info.param.name); });

struct CommandCase {
  const char* name;
  UINT command;
  std::string text;       // afterwards
  const char* clipboard;  // afterwards
};

class TransmitCommandTest : public PanesTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(TransmitCommandTest, MenuCommandsActOnTheControl) {
  const CommandCase& c = GetParam();
  PutTextOnClipboard("XY");
  SetFocus(Transmit().m_hWnd);
  SendMessageA(Transmit().m_hWnd, WM_CHAR, 'a', 1);
  SendMessageA(Transmit().m_hWnd, WM_CHAR, 'b', 1);
  SendMessageA(Transmit().m_hWnd, WM_CHAR, 'c', 1);
  SendMessageA(Transmit().m_hWnd, EM_SETSEL, 0, 1);
  SendMessageA(Transmit().m_hWnd, WM_COMMAND, c.command, 0);
  EXPECT_EQ(Text(Transmit().m_hWnd), c.text);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  const std::string clipboard = data ? static_cast<const char*>(GlobalLock(data)) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(clipboard, c.clipboard);
}

INSTANTIATE_TEST_SUITE_P(Commands, TransmitCommandTest,
                         testing::Values(CommandCase{"ClearSelection", ID_EDIT_CLEAR, "bc", "XY"},
                                         CommandCase{"Cut", ID_EDIT_CUT, "bc", "a"},
                                         CommandCase{"Paste", ID_EDIT_PASTE, "XYbc", "XY"},
                                         CommandCase{"Undo", ID_EDIT_UNDO, "", "XY"}),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(PanesTest, NumericPadPlusTogglesTransmissionAndTypesNothing) {
  SetFocus(Transmit().m_hWnd);
  PressKey(Transmit().m_hWnd, WM_KEYDOWN, VK_ADD);
  PressKey(Transmit().m_hWnd, WM_KEYUP, VK_ADD);
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_EQ(Text(Transmit().m_hWnd), "");
  SetFocus(Transmit().m_hWnd);
  PressKey(Transmit().m_hWnd, WM_KEYDOWN, VK_ADD);
  PressKey(Transmit().m_hWnd, WM_KEYUP, VK_ADD);
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_EQ(Text(Transmit().m_hWnd), "");
  std::vector<std::int32_t> commands;
  for (const EngineMessage& m : m_engine.Messages()) {
    if (m.code == 3) commands.push_back(m.value);
  }
  EXPECT_EQ(commands, (std::vector<std::int32_t>{2, 1}));
}

TEST_F(PanesTest, EscInTheTransmitPaneAbortsTheTransmission) {
  SetFocus(Transmit().m_hWnd);
  PressKey(Transmit().m_hWnd, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(m_doc->m_transmitState, 0);  // an abort never starts a transmission
  ASSERT_FALSE(m_engine.Messages().empty());
  EXPECT_EQ(m_engine.Messages().back().code, 3u);
  EXPECT_EQ(m_engine.Messages().back().value, 0);
}

struct HotKeyCase {
  const char* name;
  UINT message;
  UINT key;
  bool swallowed;
  UINT messageAfter;
  WPARAM keyAfter;
};

class TransmitHotKeyTest : public PanesTest, public testing::WithParamInterface<HotKeyCase> {};

TEST_P(TransmitHotKeyTest, PreTranslation) {
  const HotKeyCase& c = GetParam();
  MSG msg{Transmit().m_hWnd, c.message, c.key, 1, 0, {}};
  EXPECT_EQ(Transmit().PreTranslateMessage(msg), c.swallowed);
  EXPECT_EQ(msg.message, c.messageAfter);
  EXPECT_EQ(msg.wParam, c.keyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransmitHotKeyTest,
    testing::Values(HotKeyCase{"F10DownBecomesAPlainKey", WM_SYSKEYDOWN, VK_F10, false, WM_KEYDOWN, VK_F10},
                    HotKeyCase{"F10UpSwallowed", WM_KEYUP, VK_F10, true, WM_KEYUP, VK_F10},
                    HotKeyCase{"F10SystemUpSwallowed", WM_SYSKEYUP, VK_F10, true, WM_SYSKEYUP, VK_F10},
                    HotKeyCase{"F1PassesOn", WM_KEYDOWN, VK_F1, false, WM_KEYDOWN, VK_F1},
                    HotKeyCase{"F12PassesOn", WM_KEYDOWN, VK_F12, false, WM_KEYDOWN, VK_F12},
                    HotKeyCase{"PlusLosesItsKeyCode", WM_KEYDOWN, VK_ADD, false, WM_KEYDOWN, 0},
                    HotKeyCase{"PlainLetterUntouched", WM_KEYDOWN, 'A', false, WM_KEYDOWN, 'A'},
                    HotKeyCase{"OtherKeyUpUntouched", WM_KEYUP, VK_F9, false, WM_KEYUP, VK_F9}),
    [](const testing::TestParamInfo<HotKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace panestest
