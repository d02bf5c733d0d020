// Where the keyboard focus lands when the operator comes back to the main
// window, and what plain letters, Space and the Alt keys then do. Every key
// and click goes through the system's input queue to the foreground window.
#include <functional>

#include "console_fixture.h"
#include "resource.h"
#include "support/operator_script.h"
#include "support/real_input.h"

namespace consoletest {
namespace {

using testsupport::Chord;
using testsupport::SendStrokes;
using testsupport::Tap;
using testsupport::Typing;

// A window of the logger's class that takes the records it is sent.
class Logger {
 public:
  Logger() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (msg == WM_COPYDATA) {
        ++s_records;
        return TRUE;
      }
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DXbase";
    UnregisterClassA(wc.lpszClassName, wc.hInstance);  // another test's procedure
    RegisterClassA(&wc);
    s_records = 0;
    m_hwnd = CreateWindowExA(0, "DXbase", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~Logger() {
    DestroyWindow(m_hwnd);
    UnregisterClassA("DXbase", GetModuleHandleA(nullptr));
  }
  static inline int s_records = 0;

 private:
  HWND m_hwnd = nullptr;
};

class ConsoleFocus : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    m_other = CreateWindowExA(0, "EDIT", "other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200, 100,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_other, nullptr);
    ComeBack();
    Field(CTesselDoc::kCtlCall).SetText("W1AW");
    Field(CTesselDoc::kCtlName).SetText("Hiram");
    m_engine.Forget();
  }
  void TearDown() override {
    if (m_other) DestroyWindow(m_other);
    ConsoleTest::TearDown();
  }

  HWND Frame() const { return m_frame->m_hWnd; }

  // Pumps through the program's message loop until `done` holds.
  bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
      if (GetTickCount64() > deadline) return false;
      Pump(10);
    }
    return true;
  }

  // Another program's window comes to the front and takes the focus.
  void Leave() {
    SetForegroundWindow(m_other);
    ASSERT_TRUE(PumpUntil([this] { return GetForegroundWindow() == m_other && GetFocus() == m_other; }));
  }
  // The main window comes to the front again (as with Alt+Tab).
  void ComeBack() {
    SetForegroundWindow(Frame());
    ASSERT_TRUE(PumpUntil([this] { return GetForegroundWindow() == Frame() && GetFocus() != nullptr; }));
  }
  // The operator clicks the main window's title bar.
  void ClickTitleBar() {
    RECT window{};
    GetWindowRect(Frame(), &window);
    const int captionY = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    ASSERT_TRUE(testsupport::ClickAtScreen(POINT{(window.left + window.right) / 2, captionY}));
    ASSERT_TRUE(PumpUntil([this] { return GetForegroundWindow() == Frame() && GetFocus() != nullptr; }));
  }
  // A point of the console form that no visible control covers, on the screen.
  POINT EmptyFormPoint() {
    HWND form = Console().m_hWnd;
    RECT client{};
    GetClientRect(form, &client);
    for (int y = client.bottom - 4; y > 0; y -= 3) {
      for (int x = 4; x < client.right; x += 3) {
        if (ChildWindowFromPointEx(form, POINT{x, y}, CWP_SKIPINVISIBLE) == form) {
          POINT point{x, y};
          ClientToScreen(form, &point);
          return point;
        }
      }
    }
    ADD_FAILURE() << "no empty space on the form";
    return POINT{};
  }
  // An Alt chord as a hand plays it: each key a moment after the one before.
  void PlayAltChord(WORD key) {
    for (const testsupport::Stroke& stroke : Chord(VK_MENU, key)) {
      ASSERT_TRUE(SendStrokes({stroke}));
      Pump(20);
    }
  }
  // Types and waits until the text has landed where `landed` looks.
  void Type(const std::string& text, const std::function<bool()>& landed) {
    ASSERT_TRUE(SendStrokes(Typing(text)));
    EXPECT_TRUE(PumpUntil(landed)) << "typed \"" << text << "\"";
  }
  // Nothing was transmitted, logged or cleared.
  void ExpectNothingSentLoggedOrCleared(const char* where) {
    EXPECT_EQ(m_doc->m_transmitState, 0) << where;
    EXPECT_TRUE(TransmitCodes().empty()) << where;
    EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall].rfind("W1AW", 0), 0u) << where;
    EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kName], "Hiram") << where;
  }
  // Runs a modal dialog or message box of the main window that the operator closes with Esc.
  void RunAndCloseWithEsc(const std::function<void()>& open) {
    testsupport::OperatorScript script({[](HWND) { SendStrokes(Tap(VK_ESCAPE)); }});
    open();
    EXPECT_TRUE(script.Finished());
    ASSERT_TRUE(PumpUntil([this] { return GetForegroundWindow() == Frame() && GetFocus() != nullptr; }));
  }
  void FocusAtEnd(HWND control) {
    ClickInto(control);
    SendMessageA(control, EM_SETSEL, -1, -1);
  }

  HWND m_other = nullptr;
};

std::string Describe(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return std::string(" focus: ") + name + " id " + std::to_string(GetDlgCtrlID(window));
}

struct Place {
  const char* name;
  int which;  // 0 transmit pane, 1 receive pane, 2 call field
};
constexpr Place kPlaces[] = {{"transmit pane", 0}, {"receive pane", 1}, {"call field", 2}};

TEST_F(ConsoleFocus, LettersAndSpaceLandWhereTheFocusWasAfterAlternatingAway) {
  for (const bool titleBar : {false, true}) {
    for (const Place& place : kPlaces) {
      const std::string where = std::string(place.name) + (titleBar ? " (title bar)" : " (switched back)");
      Transmit().Clear();
      Field(CTesselDoc::kCtlCall).SetText("W1AW");
      Pump();  // the cleared pane takes the focus as it redraws
      HWND control = place.which == 0   ? m_doc->m_hXmitWnd
                     : place.which == 1 ? m_doc->m_hRcvWnd
                                        : FieldWindow(CTesselDoc::kCtlCall);
      FocusAtEnd(control);
      Leave();
      if (titleBar) {
        ClickTitleBar();
      } else {
        ComeBack();
      }
      EXPECT_EQ(GetFocus(), control) << where << Describe(GetFocus());
      if (place.which == 2) {
        // The field keeps the blank while the operator is still typing.
        Type("xc ", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall].size() > 6; });
        EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "W1AWXC ") << where;
      } else {
        // What is typed in the receive pane goes on into the transmit pane.
        Type("xc ", [this] { return Text(m_doc->m_hXmitWnd) == "xc "; });
        EXPECT_EQ(Text(m_doc->m_hXmitWnd), "xc ") << where;
      }
      ExpectNothingSentLoggedOrCleared(where.c_str());
    }
  }
}

// The program moved the focus (Rcve leaves it in the receive pane) while the
// console stayed the active view: it comes back to the receive pane.
TEST_F(ConsoleFocus, AFocusTheProgramMovedComesBackToo) {
  FocusAtEnd(FieldWindow(CTesselDoc::kCtlCall));
  Console().Rcve();
  ASSERT_EQ(GetFocus(), m_doc->m_hRcvWnd);
  Pump();  // Rcve's own post to the engine
  m_engine.Forget();
  Leave();
  ComeBack();
  EXPECT_EQ(GetFocus(), m_doc->m_hRcvWnd) << Describe(GetFocus());
  Type("xc ", [this] { return Text(m_doc->m_hXmitWnd) == "xc "; });
  ExpectNothingSentLoggedOrCleared("receive pane after Rcve");
}

TEST_F(ConsoleFocus, AClickOnEmptyFormSpaceLeavesTheFocusInTheField) {
  HWND name = FieldWindow(CTesselDoc::kCtlName);
  FocusAtEnd(name);
  Leave();
  ComeBack();
  ASSERT_TRUE(testsupport::ClickAtScreen(EmptyFormPoint()));
  Pump(50);
  EXPECT_EQ(GetFocus(), name);
  Type("xc ", [this] { return m_doc->m_fieldTexts[CTesselDoc::kName].size() > 5; });
  // The name field keeps the operator's blank while the field has the focus.
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kName].rfind("Hiramxc", 0), 0u) << m_doc->m_fieldTexts[CTesselDoc::kName];
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_TRUE(TransmitCodes().empty());
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "W1AW");
}

TEST_F(ConsoleFocus, WithNothingFocusedBeforeTheCallFieldGetsTheFocus) {
  SetFocus(nullptr);
  Leave();
  ComeBack();
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall)) << Describe(GetFocus());
}

TEST_F(ConsoleFocus, TheFocusComesBackAfterEachDialogAndMessageBox) {
  const struct {
    const char* name;
    std::function<void(HWND frame)> open;
  } dialogs[] = {
      {"About", [](HWND frame) { SendMessageA(frame, WM_COMMAND, ID_APP_ABOUT, 0); }},
      {"General Setup", [](HWND frame) { SendMessageA(frame, WM_COMMAND, ID_GENERAL_SETUP, 0); }},
      {"message box", [](HWND frame) { MessageBoxA(frame, "Test", "KORVEN", MB_OKCANCEL); }},
  };
  for (const auto& dialog : dialogs) {
    for (const Place& place : kPlaces) {
      const std::string where = std::string(dialog.name) + ", " + place.name;
      Transmit().Clear();
      Field(CTesselDoc::kCtlCall).SetText("W1AW");
      Pump();  // the cleared pane takes the focus as it redraws
      HWND control = place.which == 0   ? m_doc->m_hXmitWnd
                     : place.which == 1 ? m_doc->m_hRcvWnd
                                        : FieldWindow(CTesselDoc::kCtlCall);
      FocusAtEnd(control);
      RunAndCloseWithEsc([&] { dialog.open(Frame()); });
      EXPECT_EQ(GetFocus(), control) << where;
      if (place.which == 2) {
        // The field keeps the blank while the operator is still typing.
        Type("xc ", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall].size() > 6; });
        EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "W1AWXC ") << where;
      } else {
        Type("xc ", [this] { return Text(m_doc->m_hXmitWnd) == "xc "; });
        EXPECT_EQ(Text(m_doc->m_hXmitWnd), "xc ") << where;
      }
      ExpectNothingSentLoggedOrCleared(where.c_str());
    }
  }
}

// After an Alt chord the program runs, the menu bar stays closed and the
// next letter reaches the control with the focus.
TEST_F(ConsoleFocus, ALetterAfterAltRReachesTheFocusedControl) {
  FocusAtEnd(FieldWindow(CTesselDoc::kCtlCall));
  PlayAltChord('R');
  ASSERT_TRUE(PumpUntil([this] { return TransmitCodes().size() == 1; }));
  EXPECT_EQ(GetFocus(), m_doc->m_hRcvWnd);
  // The receive pane hands the letter to the transmit pane.
  Type("q", [this] { return Text(m_doc->m_hXmitWnd) == "q"; });
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "q");
}

TEST_F(ConsoleFocus, ALetterAfterAltLReachesTheCallField) {
  Logger logger;
  FocusAtEnd(FieldWindow(CTesselDoc::kCtlName));
  PlayAltChord('L');
  ASSERT_TRUE(PumpUntil([] { return Logger::s_records == 1; }));
  ASSERT_TRUE(PumpUntil([this] { return m_doc->m_fieldTexts[CTesselDoc::kCall].empty(); }));
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall));
  Type("k", [this] { return !m_doc->m_fieldTexts[CTesselDoc::kCall].empty(); });
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K");
  EXPECT_EQ(Logger::s_records, 1);
}

TEST_F(ConsoleFocus, AFrequencyReportLeavesTheCallBeingTyped) {
  Field(CTesselDoc::kCtlCall).ClearText();
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  FocusAtEnd(call);
  Type("k1a", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall] == "K1A"; });
  PostEngine(0x8013, 14085);
  ASSERT_TRUE(PumpUntil([this] { return m_doc->m_fieldTexts[CTesselDoc::kFreq] == "14085"; }));
  EXPECT_EQ(GetFocus(), call);
  Type("bc", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall].size() >= 5; });
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABC");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "14085");
  EXPECT_EQ(GetFocus(), call);
}

TEST_F(ConsoleFocus, LeftAndRightMoveTheCaretInTheCallField) {
  Field(CTesselDoc::kCtlCall).ClearText();
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  FocusAtEnd(call);
  const int frequency = Console().ReceiveFrequency();
  Type("k1bc", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall] == "K1BC"; });
  ASSERT_TRUE(SendStrokes({{VK_LEFT, false}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_LEFT, true}}));
  ASSERT_TRUE(PumpUntil([&] { return Selection(call).cpMin == 2; }));
  Type("a", [this] { return m_doc->m_fieldTexts[CTesselDoc::kCall].size() == 5; });
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABC");
  ASSERT_TRUE(SendStrokes(Tap(VK_HOME)));
  ASSERT_TRUE(PumpUntil([&] { return Selection(call).cpMin == 0; }));
  ASSERT_TRUE(SendStrokes(Tap(VK_RIGHT)));
  ASSERT_TRUE(PumpUntil([&] { return Selection(call).cpMin == 1; }));
  ASSERT_TRUE(SendStrokes(Tap(VK_END)));
  ASSERT_TRUE(PumpUntil([&] { return Selection(call).cpMin == 5; }));
  EXPECT_EQ(Console().ReceiveFrequency(), frequency);
}

}  // namespace
}  // namespace consoletest
