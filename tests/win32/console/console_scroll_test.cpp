// The console in a pane smaller than its form: scroll bars reach every
// control, the keyboard reaches them whatever is scrolled away, and a
// control reached with Tab is scrolled into view.
#include <functional>

#include "console_fixture.h"
#include "resource.h"

namespace {

class ConsoleScroll : public consoletest::ConsoleTest {
 protected:
  // Gives the console a pane of `width` by `height` pixels: the window's
  // width, and the receive row takes up or gives back the height.
  void ShrinkConsole(int width, int height) {
    RECT window{}, client{};
    GetWindowRect(m_frame->m_hWnd, &window);
    GetClientRect(Console().m_hWnd, &client);
    SetWindowPos(m_frame->m_hWnd, nullptr, 0, 0, window.right - window.left - client.right + width, 700,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CSplitterWnd& splitter = m_frame->Splitter();
    GetClientRect(Console().m_hWnd, &client);
    const int minimum = splitter.GetRowMinimum(0);
    splitter.SetRowInfo(1, minimum, minimum);
    splitter.SetRowInfo(0, splitter.GetRowHeight(0) + splitter.GetRowHeight(1) - minimum + client.bottom - height,
                        minimum);
    splitter.RecalcLayout();
    Pump();
  }
  // Whether the console's scroll bar shows, as the window reports it.
  bool BarShown(LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(Console().m_hWnd, object, &info) &&
           !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
  }
  // Where the control sits in the console's client area.
  POINT Position(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(Console().m_hWnd, &corner);
    return corner;
  }
  bool InView(HWND control) {
    RECT rect{}, page{};
    GetWindowRect(control, &rect);
    GetClientRect(Console().m_hWnd, &page);
    MapWindowPoints(Console().m_hWnd, nullptr, reinterpret_cast<POINT*>(&page), 2);
    return rect.left >= page.left && rect.top >= page.top && rect.right <= page.right && rect.bottom <= page.bottom;
  }
};

TEST_F(ConsoleScroll, ASmallPaneGetsScrollBarsAndScrollingMovesTheControls) {
  const SIZE form = Console().TotalSize();
  const POINT callBefore = Position(FieldWindow(CTesselDoc::kCtlCall));
  ShrinkConsole(form.cx / 2, form.cy / 2);
  ASSERT_TRUE(BarShown(OBJID_HSCROLL));
  ASSERT_TRUE(BarShown(OBJID_VSCROLL));
  EXPECT_FALSE(InView(Control(IDC_QDOCK)));

  SendMessageA(Console().m_hWnd, WM_HSCROLL, SB_PAGEDOWN, 0);
  SendMessageA(Console().m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
  const POINT scrolled = Console().ScrollPosition();
  EXPECT_GT(scrolled.x, 0);
  EXPECT_GT(scrolled.y, 0);
  const POINT callAfter = Position(FieldWindow(CTesselDoc::kCtlCall));
  EXPECT_EQ(callAfter.x, callBefore.x - scrolled.x);
  EXPECT_EQ(callAfter.y, callBefore.y - scrolled.y);

  SendMessageA(Console().m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_TRUE(InView(Control(IDC_QDOCK)));  // the bottom right corner of the form

  // Room for the whole form again: no bars, and the form back in its place.
  ShrinkConsole(form.cx + 40, form.cy + 40);
  EXPECT_FALSE(BarShown(OBJID_HSCROLL));
  EXPECT_FALSE(BarShown(OBJID_VSCROLL));
  EXPECT_EQ(Console().ScrollPosition().x, 0);
  EXPECT_EQ(Console().ScrollPosition().y, 0);
  EXPECT_EQ(Position(FieldWindow(CTesselDoc::kCtlCall)).x, callBefore.x);
  EXPECT_EQ(Position(FieldWindow(CTesselDoc::kCtlCall)).y, callBefore.y);
}

TEST_F(ConsoleScroll, KeysWorkWhateverIsScrolledAway) {
  const SIZE form = Console().TotalSize();
  ShrinkConsole(form.cx / 3, form.cy / 3);
  SendMessageA(Console().m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
  SendMessageA(Console().m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_FALSE(InView(Control(IDC_XMIT)));
  ASSERT_FALSE(InView(Control(IDC_MACRO_1)));

  HWND pane = m_doc->m_hXmitWnd;
  SetFocus(pane);
  m_engine.Forget();
  Press(pane, 'X', consoletest::kAlt);
  EXPECT_EQ(TransmitCodes(), (std::vector<std::int32_t>{2}));

  m_macros.clear();
  Press(pane, VK_F1);
  ASSERT_EQ(m_macros.size(), 1u);
  EXPECT_EQ(m_macros[0].k, 0);
}

TEST_F(ConsoleScroll, TabScrollsTheControlItReachesIntoView) {
  const SIZE form = Console().TotalSize();
  ShrinkConsole(form.cx / 3, form.cy / 3);
  SendMessageA(Console().m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
  SendMessageA(Console().m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
  HWND call = FieldWindow(CTesselDoc::kCtlCall);
  ASSERT_FALSE(InView(call));
  // Focus on the control before the call field in the tab order, then Tab.
  HWND start = GetNextDlgTabItem(Console().m_hWnd, call, TRUE);
  ASSERT_NE(start, nullptr);
  SetFocus(start);
  Press(start, VK_TAB);
  ASSERT_EQ(GetFocus(), call);
  EXPECT_TRUE(InView(call));
}

// The program's own moves of the focus show the control too: Clear QSO Info
// leaves it in the call field, a captured word fills a field and focuses it.
TEST_F(ConsoleScroll, AFieldTheProgramFocusesIsScrolledIntoView) {
  const SIZE form = Console().TotalSize();
  ShrinkConsole(form.cx / 3, form.cy / 3);
  const struct {
    const char* what;
    int field;
    std::function<void()> action;
  } cases[] = {{"Clear QSO Info", CTesselDoc::kCtlCall, [this] { Console().ClearQsoInfo(); }},
               {"a captured grid", CTesselDoc::kCtlGrid, [this] { Field(CTesselDoc::kCtlGrid).SetText("FN31"); }},
               {"a captured name", CTesselDoc::kCtlName, [this] { Field(CTesselDoc::kCtlName).SetText("Hiram"); }}};
  for (const auto& c : cases) {
    SetFocus(m_doc->m_hXmitWnd);
    SendMessageA(Console().m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
    SendMessageA(Console().m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
    HWND field = FieldWindow(c.field);
    ASSERT_FALSE(InView(field)) << c.what;
    c.action();
    Pump();
    EXPECT_EQ(GetFocus(), field) << c.what;
    EXPECT_TRUE(InView(field)) << c.what;
  }
}

}  // namespace
