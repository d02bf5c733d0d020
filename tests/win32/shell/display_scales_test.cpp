// The main window at 96, 120, 144 and 192 dots per inch: each scale is set
// as the operator sets it (the "LogPixels" value), and a fresh process of
// this program, which reads it at its start, opens the main window as at a
// first start and checks it from inside.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/tessel_view.h"
#include "framework/window_dpi.h"
#include "resource.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"
#include "support/operator_script.h"

namespace {

constexpr char kProbeVariable[] = "KORVEN_PROBE_DPI";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kLogPixels[] = "LogPixels";

struct ScaleCase {
  int dpi;
  int rowMinimum;  // 10 pixels at 96 dots per inch
  int barHeight;   // 6 pixels at 96 dots per inch
};
constexpr ScaleCase kScales[] = {{96, 10, 6}, {120, 13, 8}, {144, 15, 9}, {192, 20, 12}};

// The operator's scale for this user, put back as it was when the test ends.
class LogPixelsSetting {
 public:
  LogPixelsSetting() {
    RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr);
    DWORD size = sizeof m_saved;
    m_hadValue = m_key && RegQueryValueExA(m_key, kLogPixels, nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(&m_saved), &size) == ERROR_SUCCESS;
  }
  ~LogPixelsSetting() {
    if (!m_key) return;
    if (m_hadValue) {
      RegSetValueExA(m_key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_saved), sizeof m_saved);
    } else {
      RegDeleteValueA(m_key, kLogPixels);
    }
    RegCloseKey(m_key);
  }
  bool Set(DWORD dpi) {
    return m_key &&
           RegSetValueExA(m_key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
               ERROR_SUCCESS;
  }

 private:
  HKEY m_key = nullptr;
  DWORD m_saved = 0;
  bool m_hadValue = false;
};

// Runs this program's probe in a new process at `dpi`; its output joins ours.
long RunProbe(int dpi) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string line = std::string("\"") + self + "\" --gtest_brief=1 --gtest_filter=ScaleProbe.*";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  SetEnvironmentVariableA(kProbeVariable, std::to_string(dpi).c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableA(kProbeVariable, nullptr);
  if (!started) return -2;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

TEST(DisplayScales, TheMainWindowIsWholeAtEveryScale) {
  LogPixelsSetting setting;
  for (const ScaleCase& scale : kScales) {
    ASSERT_TRUE(setting.Set(static_cast<DWORD>(scale.dpi)));
    EXPECT_EQ(RunProbe(scale.dpi), 0) << "the probe at " << scale.dpi << " dots per inch failed (output above)";
  }
}

// What the probe checks, in a process started at the scale it was given.
class ScaleProbe : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    const char* wanted = std::getenv(kProbeVariable);
    if (!wanted) GTEST_SKIP() << "run by DisplayScales in a process of its own";
    m_dpi = std::atoi(wanted);
    for (const ScaleCase& scale : kScales) {
      if (scale.dpi == m_dpi) m_scale = scale;
    }
    ASSERT_EQ(m_scale.dpi, m_dpi) << "no expectations for " << wanted;
    Open(std::nullopt);
    ASSERT_FALSE(HasFatalFailure());
    m_console = m_doc->m_pConsole;
    ASSERT_NE(m_console, nullptr);
  }

  // The text as drawn in `control`'s font, without its '&' marks.
  static SIZE TextExtent(HWND control, const std::string& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT rect{};
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
  }

  std::vector<HWND> VisibleControls() const {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(m_console->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) controls.push_back(child);
    }
    return controls;
  }

  int m_dpi = 0;
  ScaleCase m_scale{};
  CTesselView* m_console = nullptr;
};

TEST_F(ScaleProbe, TheProcessRunsAtTheScaleItWasGivenAndDrawsAtIt) {
  EXPECT_EQ(WindowDpi(m_frame->m_hWnd), m_dpi);
  EXPECT_EQ(m_frame->Dpi(), m_dpi);
  // The manifest's awareness: the system neither stretches nor shrinks the
  // program's drawing (0 would be unaware; 1 system, 2 per monitor).
  using Context = HANDLE;
  const HMODULE user = GetModuleHandleA("user32.dll");
  const auto threadContext = reinterpret_cast<Context(WINAPI*)()>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  const auto awarenessOf = reinterpret_cast<int(WINAPI*)(Context)>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(threadContext, nullptr);
  ASSERT_NE(awarenessOf, nullptr);
  EXPECT_GE(awarenessOf(threadContext()), 1);
}

TEST_F(ScaleProbe, RowsAndBarsFollowTheScale) {
  for (int row = 0; row < CMainFrame::kRowCount; ++row) {
    EXPECT_EQ(m_frame->Splitter().GetRowMinimum(row), m_scale.rowMinimum) << "row " << row;
  }
  EXPECT_EQ(m_frame->Splitter().BarHeight(), m_scale.barHeight);
}

TEST_F(ScaleProbe, TheFirstStartWindowHoldsTheConsoleOrTheConsoleScrolls) {
  RECT window{}, console{};
  GetWindowRect(m_frame->m_hWnd, &window);
  GetClientRect(m_console->m_hWnd, &console);
  const SIZE form = m_console->TotalSize();
  const RECT work = WorkAreaNear(window);
  const auto shown = [this](LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(m_console->m_hWnd, object, &info) &&
           !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
  };
  if (form.cx > console.right) {
    // Only a work area too narrow keeps the console from its full width.
    EXPECT_EQ(window.right - window.left, work.right - work.left);
    EXPECT_TRUE(shown(OBJID_HSCROLL));
  }
  if (form.cy > console.bottom) {
    EXPECT_EQ(window.bottom - window.top, work.bottom - work.top)
        << "window " << window.right - window.left << "x" << window.bottom - window.top << ", form " << form.cx
        << "x" << form.cy << ", console " << console.right << "x" << console.bottom;
    EXPECT_TRUE(shown(OBJID_VSCROLL));
  }
  EXPECT_GE(window.left, work.left);
  EXPECT_GE(window.top, work.top);
  EXPECT_LE(window.right, work.right);
  EXPECT_LE(window.bottom, work.bottom);
}

TEST_F(ScaleProbe, EveryConsoleControlIsInTheClientAreaOrScrolledTo) {
  RECT client{};
  GetClientRect(m_frame->m_hWnd, &client);
  MapWindowPoints(m_frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  for (HWND control : VisibleControls()) {
    m_console->ScrollIntoView(control);
    RECT shown{}, view{};
    GetWindowRect(control, &shown);
    GetWindowRect(m_console->m_hWnd, &view);
    RECT page{};
    GetClientRect(m_console->m_hWnd, &page);
    MapWindowPoints(m_console->m_hWnd, nullptr, reinterpret_cast<POINT*>(&page), 2);
    const int id = GetDlgCtrlID(control);
    // Scrolled to, the control lies in the console's page, which lies in the main window.
    const bool fitsPage = shown.right - shown.left <= page.right - page.left &&
                          shown.bottom - shown.top <= page.bottom - page.top;
    if (fitsPage) {
      EXPECT_GE(shown.left, page.left) << "control " << id;
      EXPECT_GE(shown.top, page.top) << "control " << id;
      EXPECT_LE(shown.right, page.right) << "control " << id;
      EXPECT_LE(shown.bottom, page.bottom) << "control " << id;
    }
    EXPECT_GE(page.left, client.left);
    EXPECT_GE(page.top, client.top);
    EXPECT_LE(page.right, client.right);
    EXPECT_LE(page.bottom, client.bottom);
  }
}

TEST_F(ScaleProbe, NoCaptionOrLabelIsClipped) {
  for (HWND control : VisibleControls()) {
    char text[256] = {};
    GetWindowTextA(control, text, sizeof text);
    if (text[0] == '\0') continue;
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const SIZE extent = TextExtent(control, text);
    RECT rect{};
    GetClientRect(control, &rect);
    int room = rect.right;
    if (_stricmp(className, "Button") == 0) {
      const LONG kind = style & BS_TYPEMASK;
      if (kind == BS_GROUPBOX) {
        room -= 2 * GetSystemMetrics(SM_CXEDGE) + 2 * GetSystemMetrics(SM_CXEDGE);
      } else {
        room -= 2 * GetSystemMetrics(SM_CXEDGE) + 2;  // the edges and the focus rectangle
      }
    }
    EXPECT_LE(extent.cx, room) << "\"" << text << "\" (control " << GetDlgCtrlID(control) << ") at " << m_dpi;
    EXPECT_LE(extent.cy, rect.bottom) << "\"" << text << "\" (control " << GetDlgCtrlID(control) << ") at " << m_dpi;
  }
}

TEST_F(ScaleProbe, EveryStatusPaneHoldsItsText) {
  CStatusBar& bar = m_frame->StatusBar();
  m_frame->OnIdleUpdate();
  for (int pane = 1; pane < bar.PaneCount(); ++pane) {  // the first stretches over the rest
    RECT part{};
    ASSERT_TRUE(SendMessageA(bar.m_hWnd, SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(&part)));
    EXPECT_LE(bar.TextWidth(bar.GetPaneText(pane)), part.right - part.left - 2 * GetSystemMetrics(SM_CXEDGE))
        << "pane " << pane << " \"" << bar.GetPaneText(pane) << "\" at " << m_dpi;
  }
}

// Made smaller or larger, the window gives or takes height from the receive
// pane first: the transmit pane keeps its height and the console its form's,
// down to the panes' minimums, after which the transmit pane and then the
// console give up height.
TEST_F(ScaleProbe, TheReceivePaneTakesTheWindowsChangesOfHeight) {
  CSplitterWnd& splitter = m_frame->Splitter();
  const int form = m_console->TotalSize().cy;
  const int transmit = RowHeight(1);
  ASSERT_EQ(RowHeight(2), form) << "at the first start";
  RECT window{};
  GetWindowRect(m_frame->m_hWnd, &window);
  const RECT work = WorkAreaNear(window);
  const struct {
    const char* name;
    RECT rect;
  } sizes[] = {{"640 x 480", {work.left, work.top, work.left + 640, work.top + 480}},
               {"the whole work area", work},
               {"640 x 480 again", {work.left, work.top, work.left + 640, work.top + 480}}};
  const int minimum = m_scale.rowMinimum;
  for (const auto& size : sizes) {
    MoveWindow(m_frame->m_hWnd, size.rect.left, size.rect.top, size.rect.right - size.rect.left,
               size.rect.bottom - size.rect.top, TRUE);
    testsupport::PumpFor(30);
    RECT rows{};
    GetClientRect(splitter.m_hWnd, &rows);
    const int room = rows.bottom - 2 * splitter.BarHeight();
    // What the rules give: the receive row the rest; short of room, the
    // transmit row and then the console give up height down to the minimums.
    const int receive = std::max(minimum, room - transmit - form);
    const int transmitNow = std::max(minimum, std::min(transmit, room - receive - form));
    const int consoleNow = std::max(minimum, std::min(form, room - receive - transmitNow));
    EXPECT_EQ(RowHeight(0), receive) << size.name << " at " << m_dpi;
    EXPECT_EQ(RowHeight(1), transmitNow) << size.name << " at " << m_dpi;
    EXPECT_EQ(RowHeight(2), consoleNow) << size.name << " at " << m_dpi;
    if (room >= minimum + transmit + form) {
      EXPECT_EQ(RowHeight(1), transmit) << size.name << " at " << m_dpi;
      EXPECT_EQ(RowHeight(2), form) << size.name << " at " << m_dpi;
    }
  }
}

// Macro Setup's help texts are whole: each fits its static as the static
// wraps it, no two statics overlap, no two group boxes overlap, and all lies
// inside the dialog.
TEST_F(ScaleProbe, MacroSetupShowsEveryTextWhole) {
  struct Piece {
    std::string text;
    RECT rect;  // in the dialog's client co-ordinates
    bool group;
  };
  std::vector<Piece> pieces;
  std::vector<std::string> cut;
  RECT client{};
  testsupport::OperatorScript script({[&](HWND dialog) {
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char className[32] = {}, text[256] = {};
      GetClassNameA(child, className, sizeof className);
      GetWindowTextA(child, text, sizeof text);
      const LONG style = GetWindowLongA(child, GWL_STYLE);
      const bool group = _stricmp(className, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
      if (!group && _stricmp(className, "Static") != 0) continue;
      RECT rect{};
      GetWindowRect(child, &rect);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
      pieces.push_back({text, rect, group});
      if (group) continue;
      HDC dc = GetDC(child);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
      RECT room{};
      GetClientRect(child, &room);
      RECT needed = room;
      DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
      SelectObject(dc, old);
      ReleaseDC(child, dc);
      if (needed.bottom > room.bottom || needed.right > room.right) cut.push_back(text);
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  m_console->EditMacro(0);
  ASSERT_TRUE(script.Finished());
  ASSERT_GE(pieces.size(), 30u);
  EXPECT_TRUE(cut.empty()) << "cut off at " << m_dpi << ": " << testing::PrintToString(cut);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& a = pieces[i];
    EXPECT_GE(a.rect.left, 0) << a.text;
    EXPECT_GE(a.rect.top, 0) << a.text;
    EXPECT_LE(a.rect.right, client.right) << a.text << " at " << m_dpi;
    EXPECT_LE(a.rect.bottom, client.bottom) << a.text << " at " << m_dpi;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& b = pieces[j];
      if (a.group != b.group) continue;  // a group holds its statics
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &a.rect, &b.rect))
          << "\"" << a.text << "\" and \"" << b.text << "\" overlap at " << m_dpi;
    }
  }
}

// A move to a monitor of another scale, as Windows reports it.
class ScaleChange : public testsupport::MainWindowFixture {};

TEST_F(ScaleChange, TheWindowTakesTheSuggestedRectangleAndTheNewScale) {
  Open(std::nullopt);
  const int before = m_frame->Dpi();
  const int newDpi = before == 144 ? 192 : 144;
  const int idealBefore = m_frame->Splitter().GetRowIdeal(0);
  RECT suggested{20, 30, 1000, 720};
  SendMessageA(m_frame->m_hWnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(newDpi, newDpi),
               reinterpret_cast<LPARAM>(&suggested));
  RECT window{};
  GetWindowRect(m_frame->m_hWnd, &window);
  EXPECT_EQ(window.left, 20);
  EXPECT_EQ(window.top, 30);
  EXPECT_EQ(window.right, 1000);
  EXPECT_EQ(window.bottom, 720);
  EXPECT_EQ(m_frame->Dpi(), newDpi);
  const int minimum = newDpi == 144 ? 15 : 20;
  for (int row = 0; row < CMainFrame::kRowCount; ++row) EXPECT_EQ(m_frame->Splitter().GetRowMinimum(row), minimum);
  EXPECT_EQ(m_frame->Splitter().BarHeight(), newDpi == 144 ? 9 : 12);
  EXPECT_EQ(m_frame->StatusBar().PaneMargin(), newDpi == 144 ? 12 : 16);
  EXPECT_EQ(m_frame->ToolBar().ImageSize().cx, newDpi == 144 ? 24 : 32);
  EXPECT_EQ(m_frame->ToolBar().ImageSize().cy, newDpi == 144 ? 23 : 30);
  EXPECT_EQ(m_frame->Splitter().GetRowIdeal(0), MulDiv(idealBefore, newDpi, before));
}

}  // namespace
