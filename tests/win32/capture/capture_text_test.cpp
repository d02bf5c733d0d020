// Lifting QSO data out of the received text of the real receive pane.
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "capture/qso_field_edit.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "panes/receive_pane.h"
#include "resource.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"

namespace {

// The fixture puts received text into the real pane with Receive, acts on it with mouse messages
// or capture commands, and reads the outcome from the document's m_fieldTexts. Those messages go
// through SendMessageA, so the fields can be checked as soon as a helper returns, with no pumping.
// Two kinds of position are in use: Position is an index into AllText, ControlPosition is the
// control's own count, and they may differ once a line break lies before the word.
class CaptureTextTest : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    Open();
    m_rcv = m_doc->m_pRcvEdit;
    ASSERT_NE(m_rcv, nullptr);
    // A capture menu opened by a double-click is closed again at once.
    s_menusOpened = 0;
    // A popup menu runs its own modal loop, so the double-click's SendMessageA would not return
    // while the menu is up. That loop still dispatches timers, which lets EndMenu run from inside
    // it. With no window the system picks the timer id, so the returned value has to be kept for
    // KillTimer.
    m_menuCloser = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    // WM_INITMENUPOPUP is sent, not posted, so a WH_CALLWNDPROC hook sees it where a message loop
    // would not. The hook covers this thread alone and therefore needs no module handle.
    m_menuWatch = SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (code == HC_ACTION && reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_INITMENUPOPUP) ++s_menusOpened;
          return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
  }
  // Timer and hook belong to the thread, not to the window, so closing the window would leave them
  // running into the next test. If SetUp stopped at its assertion, both handles are still zero and
  // the two calls simply fail.
  void TearDown() override {
    KillTimer(nullptr, m_menuCloser);
    UnhookWindowsHookEx(m_menuWatch);
    MainWindowFixture::TearDown();
  }
  // Used in failure messages. A range that does not fit into AllText is printed as its two
  // numbers, such as (5,900), instead of being cut out of the string.
  std::string SelectedText() const {
    CHARRANGE range{};
    SendMessageA(m_rcv->m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    const std::string all = m_rcv->AllText();
    if (range.cpMin < 0 || range.cpMax < range.cpMin || static_cast<size_t>(range.cpMax) > all.size())
      return "(" + std::to_string(range.cpMin) + "," + std::to_string(range.cpMax) + ")";
    return all.substr(static_cast<size_t>(range.cpMin), static_cast<size_t>(range.cpMax - range.cpMin));
  }
  // Static because the hook is a lambda without captures and cannot reach the fixture object;
  // SetUp sets it back to zero for each test.
  static inline int s_menusOpened = 0;
  UINT_PTR m_menuCloser = 0;
  HHOOK m_menuWatch = nullptr;

  void Receive(const std::string& text) {
    m_rcv->AppendAll(text);
  }
  // Finds the first occurrence, so a word that is also part of an earlier one gives the wrong
  // place. A missing word gives -1. The word must be spelled as the pane shows it, with slashed
  // zeros.
  long Position(const std::string& word) const { return static_cast<long>(m_rcv->AllText().find(word)); }
  // Equal start and end leave a bare caret, which is how a test makes an empty selection.
  void Select(long start, long end) {
    CHARRANGE range{start, end};
    SendMessageA(m_rcv->m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  // A double-click on the first character of `word`, as the mouse makes it.
  void DoubleClick(const std::string& word) {
    POINTL point{};
    SendMessageA(m_rcv->m_hWnd, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), Position(word));
    // The point is the character's upper left corner; a step inwards makes the click land on the
    // character itself and not on the border with its neighbour.
    const LPARAM where = MAKELPARAM(point.x + 1, point.y + 2);
    // Windows reports a double-click as down, up, double-click, up, and the control gets the whole
    // sequence.
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONUP, 0, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONUP, 0, where);
  }
  void Command(UINT id, const std::string& word, long from = 0, long length = -1) {
    // `from` and `length` cut a piece out of the word: ("JOHN", 1, 2) selects "OH". A negative
    // length selects as many characters as the word has.
    const long start = Position(word) + from;
    Select(start, start + (length < 0 ? static_cast<long>(word.size()) : length));
    SendMessageA(m_rcv->m_hWnd, WM_COMMAND, id, 0);
  }
  const std::string& Text(int field) const { return m_doc->m_fieldTexts[static_cast<size_t>(field)]; }
  // The control's own character position of `word`, however it counts line ends.
  long ControlPosition(const std::string& word) const {
    FINDTEXTEXA find{};
    find.chrg = {0, -1};
    find.lpstrText = word.c_str();
    // Returns -1 when the word is not there, so callers check the result before using it.
    // Whole-word matching keeps a short word from being found inside a longer one.
    return static_cast<long>(
        SendMessageA(m_rcv->m_hWnd, EM_FINDTEXTEX, FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD, reinterpret_cast<LPARAM>(&find)));
  }
  // The line of `position` is scrolled into view first, as the operator would.
  void DoubleClickAt(long position) {
    Select(position, position);
    SendMessageA(m_rcv->m_hWnd, EM_SCROLLCARET, 0, 0);
    POINTL point{};
    // The position is asked for after the scroll because it is relative to the visible part of the
    // pane; before it, a far line could lie outside the window and the click would miss.
    SendMessageA(m_rcv->m_hWnd, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), position);
    const LPARAM where = MAKELPARAM(point.x + 1, point.y + 2);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONUP, 0, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageA(m_rcv->m_hWnd, WM_LBUTTONUP, 0, where);
  }

  CRcvEdit* m_rcv = nullptr;
};

TEST_F(CaptureTextTest, DoubleClickSendsEachWordToItsField) {
  // The literal is split after \xD8 because A, B and C are hex digits and would otherwise be read
  // as part of the escape.
  Receive("TU UR 599 599 OP W1AW QTH CM87UX IOTA EU-005 NA123 5NN 73 RST 59912 K\xD8" "ABC OK\r");
  struct Case {
    const char* word;
    int field;
    const char* text;
  };
  // `word` is what the pane shows and `text` what the field must hold. The reference EU-005 loses
  // its hyphen on the way, and NA123 counts as a reference without one. 5NN and 73 are not taken
  // as reports and end up in the call field.
  const Case cases[] = {
      {"W1AW", CTesselDoc::kCall, "W1AW"},
      {"599 ", CTesselDoc::kRstr, "599"},
      {"CM87UX", CTesselDoc::kGrid, "CM87UX"},
      {"EU-\xD8\xD8" "5", CTesselDoc::kIota, "EU\xD8\xD8" "5"},  // received zeros show slashed
      {"NA123", CTesselDoc::kIota, "NA123"},
      {"5NN", CTesselDoc::kCall, "5NN"},
      {"73", CTesselDoc::kCall, "73"},
      {"K\xD8" "ABC", CTesselDoc::kCall, "K\xD8" "ABC"},
  };
  for (const auto& c : cases) {
    DoubleClick(c.word);
    EXPECT_EQ(Text(c.field), c.text) << c.word << " selected: [" << SelectedText() << "]";
    EXPECT_EQ(s_menusOpened, 0) << c.word;  // words with a digit never open the menu
  }
}

TEST_F(CaptureTextTest, AWordWithoutADigitOpensTheCaptureMenu) {
  Receive("NAME JOHN OK\r");
  DoubleClick("JOHN");
  EXPECT_GE(s_menusOpened, 1);
  // Opening the menu must not fill a field by itself; 599 is let through because the reports may
  // hold it as their default.
  for (const std::string& text : m_doc->m_fieldTexts) EXPECT_TRUE(text.empty() || text == "599") << text;
}

// The word is a report with a serial run together: 599 goes to the field and the 12 is left out.
// Call and IOTA are checked too, since other words with digits go there.
TEST_F(CaptureTextTest, AReportWithASerialGoesToRstrOnly) {
  Receive("UR RST IS 59912 OK\r");
  DoubleClick("59912");
  EXPECT_EQ(Text(CTesselDoc::kRstr), "599");
  EXPECT_EQ(Text(CTesselDoc::kCall), "");
  EXPECT_EQ(Text(CTesselDoc::kIota), "");
}

TEST_F(CaptureTextTest, MenuCommandsTakeTheWordAroundTheSelection) {
  Receive("GM OM NAME JOHN QTH DALLAS, TX AND NEW YORK. STATE TEXAS ZULU (W1AW/4) EU-005\r");
  // Only "OH" is selected; the command widens it to JOHN and stores it with a single capital.
  Command(ID_CAPTURE_NAME, "JOHN", 1, 2);
  EXPECT_EQ(Text(CTesselDoc::kName), "John");
  Command(ID_CAPTURE_QTH, "DALLAS,");
  EXPECT_EQ(Text(CTesselDoc::kQth), "DALLAS");
  Command(ID_CAPTURE_STATE, "NEW YORK");
  EXPECT_EQ(Text(CTesselDoc::kState), "NY");
  Command(ID_CAPTURE_STATE, "TEXAS");
  EXPECT_EQ(Text(CTesselDoc::kState), "TX");
  Command(ID_CAPTURE_STATE, "ZULU");
  EXPECT_EQ(Text(CTesselDoc::kState), "TX");  // no state: unchanged
  // Only the "A" is selected. The slash counts as part of the word, the brackets around it do not.
  Command(ID_CAPTURE_CALL, "W1AW/4", 2, 1);
  EXPECT_EQ(Text(CTesselDoc::kCall), "W1AW/4");
  Command(ID_CAPTURE_IOTA, "EU-\xD8\xD8" "5");
  EXPECT_EQ(Text(CTesselDoc::kIota), "EU\xD8\xD8" "5");
  Command(ID_CAPTURE_IOTA, "ZULU");
  EXPECT_EQ(Text(CTesselDoc::kIota), "");  // not a reference: emptied
  Command(ID_CAPTURE_NOTES, "ZULU");
  EXPECT_EQ(Text(CTesselDoc::kNotes), "ZULU");
}

// Twelve received lines: the first and last word of the second and the tenth
// line are taken whole, by a double-click and by the capture menu, however
// far into the text they stand. (No digit 0 in the text: it would show slashed.)
TEST_F(CaptureTextTest, WordsAreTakenFromTheRightLineAtEitherEnd) {
  std::string text;
  for (int line = 1; line <= 12; ++line) {
    const std::string tag{static_cast<char>('A' + line - 1), static_cast<char>('A' + line - 1)};
    text += "K7" + tag + " NAME OPFIRST" + tag + " QTH TOWN" + tag + " OPLAST" + tag + " W9" + tag + "\r";
  }
  Receive(text);
  struct Case {
    const char* word;
    int field;
    const char* expected;
  };
  // The second line is tagged BB, the tenth JJ.
  const Case clicks[] = {
      {"K7BB", CTesselDoc::kCall, "K7BB"},
      {"W9BB", CTesselDoc::kCall, "W9BB"},
      {"K7JJ", CTesselDoc::kCall, "K7JJ"},
      {"W9JJ", CTesselDoc::kCall, "W9JJ"},
  };
  for (const Case& c : clicks) {
    const long at = ControlPosition(c.word);
    ASSERT_GE(at, 0) << c.word;
    // The first and the last character of the word: offsets 0 and 3 for K7BB.
    for (const long offset : {0L, static_cast<long>(std::string(c.word).size()) - 1}) {
      // Both offsets expect the same text, so without clearing, the second pass could succeed on
      // what the first one left.
      m_doc->m_pFields[CTesselDoc::kCtlCall]->ClearText();
      DoubleClickAt(at + offset);
      EXPECT_EQ(Text(c.field), c.expected) << c.word << " +" << offset << " selected: [" << SelectedText() << "]";
    }
  }
  const Case commands[] = {
      {"K7BB", CTesselDoc::kCall, "K7BB"},       {"W9BB", CTesselDoc::kCall, "W9BB"},
      {"K7JJ", CTesselDoc::kCall, "K7JJ"},       {"W9JJ", CTesselDoc::kCall, "W9JJ"},
      {"OPLASTBB", CTesselDoc::kName, "Oplastbb"}, {"OPLASTJJ", CTesselDoc::kName, "Oplastjj"},
  };
  for (const Case& c : commands) {
    const long at = ControlPosition(c.word);
    ASSERT_GE(at, 0) << c.word;
    const long length = static_cast<long>(std::string(c.word).size());
    // One character at the word's start, then one at its end.
    for (const long offset : {0L, length - 1}) {
      m_doc->m_pFields[c.field == CTesselDoc::kName ? CTesselDoc::kCtlName : CTesselDoc::kCtlCall]->ClearText();
      Select(at + offset, at + offset + 1);
      SendMessageA(m_rcv->m_hWnd, WM_COMMAND, c.field == CTesselDoc::kName ? ID_CAPTURE_NAME : ID_CAPTURE_CALL, 0);
      EXPECT_EQ(Text(c.field), c.expected) << c.word << " +" << offset;
    }
  }
}

// A capture window that would begin between a line's CR and LF still yields
// the word under the selection.
TEST_F(CaptureTextTest, AWindowStartingInALineBreakTakesTheRightWord) {
  // With a line break counted as two characters, CR is at 8, LF at 9 and K6XYZ at 19, so a window
  // reaching ten characters back begins on the LF.
  Receive("CQ CQ DE\rW1AW DEF K6XYZ\r");
  const long k = ControlPosition("K6XYZ");
  ASSERT_GE(k, 10);
  Select(k, k + 1);
  SendMessageA(m_rcv->m_hWnd, WM_COMMAND, ID_CAPTURE_CALL, 0);
  EXPECT_EQ(Text(CTesselDoc::kCall), "K6XYZ");
}

TEST_F(CaptureTextTest, CommandsWithoutASelectionChangeNothing) {
  Receive("NAME JOHN W1AW\r");
  const long john = Position("JOHN");
  Select(john, john);
  // The loop runs through the numbers between the two ids, so it depends on the capture commands
  // being numbered in one run.
  for (UINT id = ID_CAPTURE_NAME; id <= ID_CAPTURE_RSTS; ++id) SendMessageA(m_rcv->m_hWnd, WM_COMMAND, id, 0);
  for (const std::string& text : m_doc->m_fieldTexts) {
    EXPECT_TRUE(text.empty() || text == "599") << text;  // the reports may hold their default
  }
}

}  // namespace
