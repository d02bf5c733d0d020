// Hot keys, the console's key table, the Alt accelerators from every pane and
// the Edit keys in the panes and fields, through the program's message loop.
#include "support/message_box_watch.h"
#include "console_fixture.h"

#include <commctrl.h>

#include "resource.h"

namespace consoletest {
namespace {

using Codes = std::vector<std::int32_t>;

class ConsoleKeys : public ConsoleTest {};

// A context menu asked for from the keyboard: no point on the screen.
constexpr LPARAM kKeyboardPoint = -1;

TEST_F(ConsoleKeys, NumericPadPlusTogglesWithoutTypingAPlus) {
  for (const int control : {CTesselDoc::kCtlCall, CTesselDoc::kCtlNotes}) {
    m_engine.Forget();
    Field(control).SetText("AB");
    SetFocus(FieldWindow(control));
    Press(FieldWindow(control), VK_ADD);
    EXPECT_EQ(m_doc->m_transmitState, 1) << control;
    SetFocus(FieldWindow(control));
    Press(FieldWindow(control), VK_ADD);
    EXPECT_EQ(m_doc->m_transmitState, 0) << control;
    EXPECT_EQ(Field(control).GetText(), "AB") << control;
    EXPECT_EQ(TransmitCodes(), (Codes{2, 1})) << control;
  }
  // In the transmit pane too.
  m_engine.Forget();
  SetFocus(m_doc->m_hXmitWnd);
  Press(m_doc->m_hXmitWnd, VK_ADD);
  EXPECT_EQ(m_doc->m_transmitState, 1);
  Press(m_doc->m_hXmitWnd, VK_ADD);
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "");
  EXPECT_EQ(TransmitCodes(), (Codes{2, 1}));
}

TEST_F(ConsoleKeys, EscAbortsFromTheFieldsAndThePanes) {
  const struct {
    const char* where;
    HWND window;
  } places[] = {{"call field", FieldWindow(CTesselDoc::kCtlCall)},
                {"name field", FieldWindow(CTesselDoc::kCtlName)},
                {"transmit pane", m_doc->m_hXmitWnd},
                {"receive pane", m_doc->m_hRcvWnd}};
  for (const auto& place : places) {
    Console().Xmit();
    Pump();
    m_engine.Forget();
    SetFocus(place.window);
    Press(place.window, VK_ESCAPE);
    EXPECT_EQ(m_doc->m_transmitState, 0) << place.where;
    EXPECT_EQ(TransmitCodes(), Codes{0}) << place.where;
  }
}

TEST_F(ConsoleKeys, FunctionKeysReachTheMacroHookOnce) {
  const struct {
    const char* where;
    HWND window;
    UINT key;
    int k;
  } cases[] = {{"call field", FieldWindow(CTesselDoc::kCtlCall), VK_F1, 0},
               {"grid field", FieldWindow(CTesselDoc::kCtlGrid), VK_F12, 11},
               {"transmit pane", m_doc->m_hXmitWnd, VK_F2, 1},
               {"transmit pane", m_doc->m_hXmitWnd, VK_F12, 11},
               {"receive pane", m_doc->m_hRcvWnd, VK_F5, 4},
               {"Xmit button", Control(IDC_XMIT), VK_F7, 6}};
  for (const auto& c : cases) {
    m_macros.clear();
    SetFocus(c.window);
    Press(c.window, c.key);
    ASSERT_EQ(m_macros.size(), 1u) << c.where;
    EXPECT_EQ(m_macros[0].k, c.k) << c.where;
    EXPECT_FALSE(m_macros[0].edit) << c.where;
  }
}

// F10 comes as a system key; it sends its macro like the other function keys
// and leaves the menu bar closed.
TEST_F(ConsoleKeys, F10SendsTheTenthMacroNotTheMenuBar) {
  const struct {
    const char* where;
    HWND window;
  } places[] = {{"call field", FieldWindow(CTesselDoc::kCtlCall)},
                {"notes field", FieldWindow(CTesselDoc::kCtlNotes)},
                {"transmit pane", m_doc->m_hXmitWnd},
                {"Xmit button", Control(IDC_XMIT)},
                {"receive pane", m_doc->m_hRcvWnd}};
  for (const auto& place : places) {
    m_macros.clear();
    SetFocus(place.window);
    Press(place.window, VK_F10);
    ASSERT_EQ(m_macros.size(), 1u) << place.where;
    EXPECT_EQ(m_macros[0].k, 9) << place.where;
    EXPECT_FALSE(m_macros[0].edit) << place.where;
  }
}

TEST_F(ConsoleKeys, MacroButtonsSendAndRightClickEdits) {
  MessageBoxWatch dialogs;  // each right-click opens the Macro Setup dialog
  for (int k = 0; k < CTesselView::kMacroButtons; ++k) {
    m_macros.clear();
    HWND button = Control(static_cast<int>(CTesselView::kMacroButtonIds[k]));
    SendMessageA(button, BM_CLICK, 0, 0);
    SendMessageA(Console().m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), kKeyboardPoint);
    ASSERT_EQ(m_macros.size(), 2u) << k;
    EXPECT_EQ(m_macros[0].k, k);
    EXPECT_FALSE(m_macros[0].edit);
    EXPECT_EQ(m_macros[1].k, k);
    EXPECT_TRUE(m_macros[1].edit);
  }
  m_macros.clear();
  SendMessageA(Console().m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control(IDC_XMIT)), kKeyboardPoint);
  EXPECT_TRUE(m_macros.empty());
}

// Alt+X/R/A run once wherever the focus is and whichever pane the operator last clicked.
TEST_F(ConsoleKeys, AltKeysRunTheirCommandOnceAfterAClickIntoEachPane) {
  const struct {
    const char* pane;
    HWND window;
  } panes[] = {{"receive pane", m_doc->m_hRcvWnd},
               {"transmit pane", m_doc->m_hXmitWnd},
               {"call field", FieldWindow(CTesselDoc::kCtlCall)}};
  for (const auto& pane : panes) {
    ClickInto(pane.window);
    m_engine.Forget();
    HWND focus = GetFocus();
    Press(focus, 'X', kAlt);
    EXPECT_EQ(m_doc->m_transmitState, 1) << pane.pane;
    focus = GetFocus();
    Press(focus, 'A', kAlt);
    EXPECT_EQ(m_doc->m_transmitState, 0) << pane.pane;
    ClickInto(pane.window);
    Press(pane.window, 'R', kAlt);
    EXPECT_EQ(TransmitCodes(), (Codes{2, 0, 1})) << pane.pane;
  }
}

// A window of the logger's class in this process that counts the records it takes.
class LoggerWindow {
 public:
  LoggerWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DXbase";
    RegisterClassA(&wc);
    s_records.clear();
    m_hwnd = CreateWindowExA(0, "DXbase", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~LoggerWindow() {
    DestroyWindow(m_hwnd);
    UnregisterClassA("DXbase", GetModuleHandleA(nullptr));  // other tests register their own
  }
  static std::vector<std::string> s_records;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data->dwData == 10001) s_records.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
      return TRUE;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  HWND m_hwnd = nullptr;
};
std::vector<std::string> LoggerWindow::s_records;

TEST_F(ConsoleKeys, AltLLogsTheContactOnceFromEveryPane) {
  LoggerWindow logger;
  const struct {
    const char* pane;
    HWND window;
  } panes[] = {{"receive pane", m_doc->m_hRcvWnd},
               {"transmit pane", m_doc->m_hXmitWnd},
               {"call field", FieldWindow(CTesselDoc::kCtlCall)},
               {"Log QSO button", Control(IDC_LOG_QSO)}};
  size_t expected = 0;
  for (const auto& pane : panes) {
    Field(CTesselDoc::kCtlCall).SetText("W1AW");
    ClickInto(pane.window);
    Press(pane.window, 'L', kAlt);
    ++expected;
    ASSERT_EQ(LoggerWindow::s_records.size(), expected) << pane.pane;
    EXPECT_EQ(LoggerWindow::s_records.back().rfind("W1AW#", 0), 0u) << LoggerWindow::s_records.back();
    // Cleared after logging, as the default settings ask.
    EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "") << pane.pane;
    EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall)) << pane.pane;
  }
  SendMessageA(Control(IDC_LOG_QSO), BM_CLICK, 0, 0);  // empty call: nothing sent
  EXPECT_EQ(LoggerWindow::s_records.size(), expected);
}

// Rcve leaves the focus in the receive pane, which hands typed keys to the
// transmit pane: an Alt key held on must still run its command only once.
TEST_F(ConsoleKeys, AltXInTheReceivePaneRunsXmitOnce) {
  ClickInto(m_doc->m_hRcvWnd);
  m_engine.Forget();
  Press(m_doc->m_hRcvWnd, 'X', kAlt);
  Pump(60);
  EXPECT_EQ(TransmitCodes(), Codes{2});
  EXPECT_EQ(m_doc->m_transmitState, 1);
}

// Left and Right move the caret in a QSO field; Up and Down tune there as
// everywhere on the form, and Left and Right tune elsewhere.
TEST_F(ConsoleKeys, ArrowKeysMoveTheCaretInAFieldAndTuneElsewhere) {
  ASSERT_EQ(m_doc->m_pSettings->displayTab, 0);
  Field(CTesselDoc::kCtlQth).SetText("Paris");
  HWND qth = FieldWindow(CTesselDoc::kCtlQth);
  HWND xmit = Control(IDC_XMIT);
  SendMessageA(qth, EM_SETSEL, 2, 2);
  const struct {
    HWND window;
    UINT key;
    int delta;
    LONG caret;  // in the QTH field afterwards
  } cases[] = {{qth, VK_LEFT, 0, 1},  {qth, VK_RIGHT, 0, 2},  {qth, VK_RIGHT, 0, 3}, {qth, VK_UP, 10, 3},
               {qth, VK_DOWN, -10, 3}, {xmit, VK_LEFT, -1, 3}, {xmit, VK_RIGHT, 1, 3}, {xmit, VK_UP, 10, 3}};
  int expected = Console().ReceiveFrequency();
  for (const auto& c : cases) {
    SetFocus(c.window);
    Press(c.window, c.key);
    expected += c.delta;
    EXPECT_EQ(Console().ReceiveFrequency(), expected) << c.key;
    EXPECT_EQ(Selection(qth).cpMin, c.caret) << c.key;
    EXPECT_EQ(Selection(qth).cpMax, c.caret) << c.key;
    EXPECT_EQ(GetFocus(), c.window) << c.key;
  }
}

class ConsoleOnInputTab : public ConsoleTest {
 protected:
  bool WritesSettings() const override { return true; }
  void AdjustSettings(StationSettings& settings) override { settings.displayTab = 2; }
};

TEST_F(ConsoleOnInputTab, UpAndDownChangeNothing) {
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  Field(CTesselDoc::kCtlCall).SetText("W1AW");
  SendMessageA(call, EM_SETSEL, 1, 1);
  const int start = Console().ReceiveFrequency();
  for (const UINT key : {VK_UP, VK_DOWN}) {
    Press(call, key);
    EXPECT_EQ(Console().ReceiveFrequency(), start);
    EXPECT_EQ(Selection(call).cpMin, 1);
    EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "W1AW");
  }
}

TEST_F(ConsoleKeys, PageKeysZoomTheFrequencyView) {
  StationSettings& settings = *m_doc->m_pSettings;
  settings.tabViews[0].zoom = 9;
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  SetFocus(call);
  const struct {
    UINT key;
    int zoom;
  } cases[] = {{VK_PRIOR, 10}, {VK_PRIOR, 10}, {VK_NEXT, 9}};
  for (const auto& c : cases) {
    Press(call, c.key);
    EXPECT_EQ(settings.tabViews[0].zoom, c.zoom);
  }
  char label[32] = {};
  GetDlgItemTextA(Console().m_hWnd, IDC_ZOOM_LABEL, label, sizeof label);
  EXPECT_STREQ(label, "Zoom X9");
  settings.tabViews[0].zoom = 2;
  Press(call, VK_NEXT);
  Press(call, VK_NEXT);
  EXPECT_EQ(settings.tabViews[0].zoom, 1);
}

TEST_F(ConsoleKeys, CtrlCCopiesFromTheReceivePaneAfterAClickIntoIt) {
  AppendAll("CQ DE W1AW K");
  ClickInto(m_doc->m_hRcvWnd);
  SendMessageA(m_doc->m_hRcvWnd, EM_SETSEL, 6, 10);
  PutOnClipboard("old");
  Press(m_doc->m_hRcvWnd, 'C', kCtrl);
  EXPECT_EQ(ClipboardText(), "W1AW");
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "");  // the key is not handed over
}

TEST_F(ConsoleKeys, CtrlCCopiesFromTheReceivePaneWhileTheConsoleIsActive) {
  AppendAll("CQ DE W1AW K");
  ClickInto(FieldWindow(CTesselDoc::kCtlCall));
  SetFocus(m_doc->m_hRcvWnd);
  SendMessageA(m_doc->m_hRcvWnd, EM_SETSEL, 0, 2);
  PutOnClipboard("old");
  Press(m_doc->m_hRcvWnd, 'C', kCtrl);
  EXPECT_EQ(ClipboardText(), "CQ");
  EXPECT_EQ(GetFocus(), m_doc->m_hXmitWnd);  // the receive pane's own copy
}

TEST_F(ConsoleKeys, CopyKeysWorkInEveryField) {
  const struct {
    int control;
    const char* text;
    UINT key;
    unsigned modifiers;
  } cases[] = {{CTesselDoc::kCtlName, "Hiram", 'C', kCtrl},
               {CTesselDoc::kCtlName, "Hiram", VK_INSERT, kCtrl},
               {CTesselDoc::kCtlCall, "W1AW", 'C', kCtrl},
               {CTesselDoc::kCtlQth, "Newington", 'C', kCtrl},
               {CTesselDoc::kCtlNotes, "tnx fer call", VK_INSERT, kCtrl}};
  for (const auto& c : cases) {
    Field(c.control).SetText(c.text);
    HWND field = FieldWindow(c.control);
    ClickInto(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    PutOnClipboard("old");
    Press(field, c.key, c.modifiers);
    EXPECT_EQ(ClipboardText(), Field(c.control).GetText()) << c.control;
    EXPECT_NE(ClipboardText(), "old") << c.control;
  }
}

TEST_F(ConsoleKeys, CtrlVPastesIntoTheTransmitPaneAfterAClickIntoIt) {
  ClickInto(m_doc->m_hXmitWnd);
  PutOnClipboard("QRZ? DE K6XYZ");
  Press(m_doc->m_hXmitWnd, 'V', kCtrl);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "QRZ? DE K6XYZ");
  PutOnClipboard(" K");
  Press(m_doc->m_hXmitWnd, VK_INSERT, kShift);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "QRZ? DE K6XYZ K");
}

TEST_F(ConsoleKeys, CtrlVPastesIntoTheCallFieldAndTheFieldReshapesIt) {
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  // The console is the active view: its Paste replaces the field's text.
  Field(CTesselDoc::kCtlCall).SetText("K1ABC");
  ClickInto(call);
  PutOnClipboard("w1aw");
  Press(call, 'V', kCtrl);
  EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "W1AW");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "W1AW");
  // A pane is the active view: the field pastes on its own.
  Field(CTesselDoc::kCtlCall).SetText("");
  ClickInto(m_doc->m_hXmitWnd);
  SetFocus(call);
  PutOnClipboard("dl1xyz");
  Press(call, 'V', kCtrl);
  EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "DL1XYZ");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "DL1XYZ");
}

TEST_F(ConsoleKeys, CutAndUndoKeysInAField) {
  HWND name = FieldWindow(CTesselDoc::kCtlName);
  Field(CTesselDoc::kCtlName).SetText("Hiram");
  ClickInto(name);
  SendMessageA(name, EM_SETSEL, 0, -1);
  Press(name, 'X', kCtrl);
  EXPECT_EQ(ClipboardText(), "Hiram");
  EXPECT_EQ(Field(CTesselDoc::kCtlName).GetText(), "");
  PutOnClipboard("jim");
  Press(name, VK_INSERT, kShift);
  EXPECT_EQ(Field(CTesselDoc::kCtlName).GetText(), "Jim");
}

TEST_F(ConsoleKeys, EditItemsFollowTheFocus) {
  PutOnClipboard("text");
  AppendAll("CQ DE W1AW");
  Field(CTesselDoc::kCtlCall).SetText("W1AW");
  Field(CTesselDoc::kCtlName).SetText("Hiram");
  const auto enabled = [&](UINT id) {
    CCmdUI ui(id);
    return m_frame->RouteCommand(id, &ui) && ui.m_enabled;
  };
  ClickInto(FieldWindow(CTesselDoc::kCtlCall));  // the console is the active view
  SendMessageA(FieldWindow(CTesselDoc::kCtlCall), EM_SETSEL, 0, 2);
  EXPECT_TRUE(enabled(ID_EDIT_COPY));
  EXPECT_TRUE(enabled(ID_EDIT_CUT));
  EXPECT_TRUE(enabled(ID_EDIT_CLEAR));
  EXPECT_TRUE(enabled(ID_EDIT_PASTE));
  SendMessageA(FieldWindow(CTesselDoc::kCtlCall), EM_SETSEL, 1, 1);
  EXPECT_FALSE(enabled(ID_EDIT_COPY));
  EXPECT_FALSE(enabled(ID_EDIT_CUT));
  // Another field: only Paste.
  SetFocus(FieldWindow(CTesselDoc::kCtlName));
  SendMessageA(FieldWindow(CTesselDoc::kCtlName), EM_SETSEL, 0, -1);
  EXPECT_FALSE(enabled(ID_EDIT_COPY));
  EXPECT_FALSE(enabled(ID_EDIT_CUT));
  EXPECT_FALSE(enabled(ID_EDIT_UNDO));
  EXPECT_TRUE(enabled(ID_EDIT_PASTE));
  // The receive pane: Copy with a selection, never Paste.
  SetFocus(m_doc->m_hRcvWnd);
  SendMessageA(m_doc->m_hRcvWnd, EM_SETSEL, 0, 2);
  EXPECT_TRUE(enabled(ID_EDIT_COPY));
  EXPECT_FALSE(enabled(ID_EDIT_PASTE));
  EXPECT_FALSE(enabled(ID_EDIT_CUT));
  // The transmit pane: Cut with a selection, Paste, never Copy.
  SetFocus(m_doc->m_hXmitWnd);
  InsertAtEnd(m_doc->m_hXmitWnd, "RYRY");
  SendMessageA(m_doc->m_hXmitWnd, EM_SETSEL, 0, 2);
  EXPECT_TRUE(enabled(ID_EDIT_CUT));
  EXPECT_TRUE(enabled(ID_EDIT_CLEAR));
  EXPECT_TRUE(enabled(ID_EDIT_PASTE));
  EXPECT_FALSE(enabled(ID_EDIT_COPY));
  // No clipboard text: no Paste.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(enabled(ID_EDIT_PASTE));
}

TEST_F(ConsoleKeys, UndoAndCutKeysInTheTransmitPaneAfterAClickIntoIt) {
  HWND transmit = m_doc->m_hXmitWnd;
  ClickInto(transmit);
  const struct {
    UINT key;
    unsigned modifiers;
  } undoKeys[] = {{'Z', kCtrl}, {VK_BACK, kAlt}};
  for (const auto& undo : undoKeys) {
    SendMessageA(transmit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("CQ TEST"));
    ASSERT_EQ(Text(transmit), "CQ TEST");
    Press(transmit, undo.key, undo.modifiers);
    EXPECT_EQ(Text(transmit), "") << undo.key;
  }
  InsertAtEnd(transmit, "DE K6XYZ");
  SendMessageA(transmit, EM_SETSEL, 0, 3);
  Press(transmit, VK_DELETE, kShift);
  EXPECT_EQ(Text(transmit), "K6XYZ");
  EXPECT_EQ(ClipboardText(), "DE ");
}

TEST_F(ConsoleKeys, ToolBarButtonsFollowTheEditItems) {
  HWND bar = m_frame->ToolBar().m_hWnd;
  ShowWindow(bar, SW_SHOW);
  const auto enabled = [&](UINT id) {
    m_frame->OnIdleUpdate();
    return SendMessageA(bar, TB_ISBUTTONENABLED, id, 0) != 0;
  };
  PutOnClipboard("text");
  Field(CTesselDoc::kCtlCall).SetText("W1AW");
  ClickInto(FieldWindow(CTesselDoc::kCtlCall));
  SendMessageA(FieldWindow(CTesselDoc::kCtlCall), EM_SETSEL, 0, -1);
  EXPECT_TRUE(enabled(ID_EDIT_COPY));
  EXPECT_TRUE(enabled(ID_EDIT_CUT));
  EXPECT_TRUE(enabled(ID_EDIT_PASTE));
  SendMessageA(FieldWindow(CTesselDoc::kCtlCall), EM_SETSEL, 0, 0);
  EXPECT_FALSE(enabled(ID_EDIT_COPY));
  EXPECT_FALSE(enabled(ID_EDIT_CUT));
  SetFocus(m_doc->m_hRcvWnd);
  EXPECT_FALSE(enabled(ID_EDIT_PASTE));
  // Commands other panes and the document handle stay enabled.
  EXPECT_TRUE(enabled(ID_FILE_SAVE));
  EXPECT_TRUE(enabled(ID_MMTTY_HELP));
  // A toolbar click goes to the console's routing while it is the active view.
  SetFocus(FieldWindow(CTesselDoc::kCtlCall));
  SendMessageA(FieldWindow(CTesselDoc::kCtlCall), EM_SETSEL, 0, -1);
  PutOnClipboard("old");
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(ClipboardText(), "W1AW");
}

}  // namespace
}  // namespace consoletest
