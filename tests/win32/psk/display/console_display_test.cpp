/*
 * Drives the running console form with the window messages its controls would send, and checks the
 * display, stored settings and labels that result. The fixture opens the main window and waits
 * until the display thread has drawn a frame and is idle. SendMessageA returns after the form's
 * handler has run, so settings and labels can be checked at once, while frames come from another
 * thread and are awaited with PumpUntil. The bad-settings test builds its own application, because
 * its settings file must be on disk before the program starts.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/doc_template.h"
#include "psk/display/psk_display.h"
#include "psk/display/squelch_meter.h"
#include "resource.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/main_window_fixture.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::PumpUntil;

// The running program's console, built as at start-up without a settings file.
class ConsoleDisplayTest : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    Open();
    ASSERT_NE(m_doc->m_pConsole, nullptr);
    m_console = m_doc->m_pConsole;
    ASSERT_NE(m_console->Display(), nullptr);
    ASSERT_NE(m_console->SquelchMeter(), nullptr);
    UpdateWindow(m_console->m_hWnd);
    // A count above zero shows that a frame was drawn, a clear m_displayBusy that the thread waits
    // again. Starting earlier, a test could mistake the start-up frame for its own.
    ASSERT_TRUE(PumpUntil([&] { return m_console->Display()->FramesDrawn() > 0 && m_doc->m_displayBusy == 0; }));
  }

  // Sends the timer message directly, so the status update has run on return and no test depends
  // on real time.
  void Tick() { SendMessageA(m_console->m_hWnd, WM_TIMER, CTesselView::kStatusTimer, 0); }
  // A negative delta zooms in: two calls with -1 go from zoom 1 to 3.
  void SpinZoom(int delta) {
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(m_console->m_hWnd, IDC_ZOOM_SPIN);
    change.hdr.idFrom = IDC_ZOOM_SPIN;
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    SendMessageA(m_console->m_hWnd, WM_NOTIFY, IDC_ZOOM_SPIN, reinterpret_cast<LPARAM>(&change));
  }
  // TCM_SETCURSEL moves the selection without notifying the parent, so both notifications are sent
  // by hand in the order a user's click gives: TCN_SELCHANGING while the old tab is still
  // selected, TCN_SELCHANGE once the new one is.
  void SelectTab(int tab) {
    HWND tabs = GetDlgItem(m_console->m_hWnd, IDC_DISPLAY_TAB);
    NMHDR header{tabs, IDC_DISPLAY_TAB, static_cast<UINT>(TCN_SELCHANGING)};
    SendMessageA(m_console->m_hWnd, WM_NOTIFY, IDC_DISPLAY_TAB, reinterpret_cast<LPARAM>(&header));
    SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageA(m_console->m_hWnd, WM_NOTIFY, IDC_DISPLAY_TAB, reinterpret_cast<LPARAM>(&header));
  }
  std::string Text(int id) {
    char text[64] = {};
    GetDlgItemTextA(m_console->m_hWnd, id, text, sizeof text);
    return text;
  }

  CTesselView* m_console = nullptr;
};

TEST_F(ConsoleDisplayTest, DisplayAndMeterLieOverTheirPlaceholders) {
  CSpectrumDisplay& display = *m_console->Display();
  EXPECT_TRUE(display.ThreadRunning());
  RECT place{};
  RECT form{};
  GetWindowRect(GetDlgItem(m_console->m_hWnd, IDC_DISPLAY_RECT), &place);
  GetWindowRect(m_console->m_hWnd, &form);
  // GetWindowRect gives screen coordinates, so the form's corner is subtracted to compare with a
  // position that is relative to the form and one pixel up and left of the placeholder.
  const RECT position = display.Position();
  EXPECT_EQ(position.left, place.left - form.left - 1);
  EXPECT_EQ(position.top, place.top - form.top - 1);
  EXPECT_LE(position.right - position.left, 3);  // a pixel or two: the placeholder is 1 x 1 dialog units

  HWND meter = m_console->SquelchMeter()->m_hWnd;
  ASSERT_NE(meter, nullptr);
  char name[64] = {};
  GetClassNameA(meter, name, sizeof name);
  EXPECT_STREQ(name, CSquelchMeter::kClassName);
  EXPECT_TRUE(IsWindowVisible(meter));
  RECT meterRect{};
  RECT meterPlace{};
  GetWindowRect(meter, &meterRect);
  GetWindowRect(GetDlgItem(m_console->m_hWnd, IDC_SQUELCH_POS), &meterPlace);
  EXPECT_EQ(meterRect.left, meterPlace.left);
  EXPECT_EQ(meterRect.top, meterPlace.top);
}

TEST_F(ConsoleDisplayTest, TheStoredSquelchThresholdSurvivesTheTimerUntilTheOperatorClicks) {
  EXPECT_EQ(m_doc->m_pSettings->squelchThreshold, 25);
  // The levels lie on both sides of 25, so a timer handler that copied the signal level into the
  // threshold would be noticed.
  for (int level : {0, 80, 10, 100}) {
    m_doc->m_signalQuality = level;
    Tick();
    EXPECT_EQ(m_doc->m_pSettings->squelchThreshold, 25) << "level " << level;
  }
  // A press on the meter's top row picks the highest threshold, 100, and the tick that follows
  // must keep it.
  SendMessageA(m_console->SquelchMeter()->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  Tick();
  EXPECT_EQ(m_doc->m_pSettings->squelchThreshold, 100);
}

TEST_F(ConsoleDisplayTest, ZoomSpinZoomsTheDisplayAroundTheReceiveFrequency) {
  CSpectrumDisplay& display = *m_console->Display();
  // The stored centre (1000) put the window at 37..817; 1000 Hz is bin 372,
  // inside it, so the marker moved without moving the window.
  EXPECT_EQ(display.CentreBin(), 372);
  EXPECT_EQ(display.FirstBin(), 37);
  EXPECT_EQ(display.LastBin(), 817);
  EXPECT_EQ(Text(IDC_SCALE_MIN), "100 Hz");
  // Twelve steps from zoom 1 would give 13, so the last three must stop at 10. The window is then
  // 78 bins, a tenth of 780, and reaches 39 to each side of bin 372: 333 to 411. Bins are about
  // 2.69 Hz apart, so the left label is 333 x 2.69 = 896 Hz.
  for (int step = 0; step < 12; ++step) SpinZoom(-1);  // up, past the top
  EXPECT_EQ(display.Zoom(), 10);
  EXPECT_EQ(m_doc->m_pSettings->tabViews[0].zoom, 10);
  EXPECT_EQ(display.FirstBin(), 333);
  EXPECT_EQ(display.LastBin(), 411);
  EXPECT_EQ(Text(IDC_SCALE_MIN), "896 Hz");
  EXPECT_EQ(Text(IDC_SCALE_MAX), "1106 Hz");
  EXPECT_EQ(Text(IDC_ZOOM_LABEL), "Zoom X10");
}

// At zoom 10 the AFC carries the receiver out of the window: the window
// recentres on it and the scale labels follow.
TEST_F(ConsoleDisplayTest, ScaleLabelsFollowTheWindowWhenTheReceiverLeavesIt) {
  CSpectrumDisplay& display = *m_console->Display();
  for (int step = 0; step < 9; ++step) SpinZoom(-1);
  ASSERT_EQ(display.Zoom(), 10);
  ASSERT_EQ(Text(IDC_SCALE_MIN), "896 Hz");
  // The frequency changes under the document's lock without telling the console, which picks it up
  // in the tick below.
  EnterCriticalSection(&m_doc->m_lock);
  m_doc->m_pSettings->receiveFrequency = 2000;
  LeaveCriticalSection(&m_doc->m_lock);
  Tick();
  // 2000 Hz is bin 743; 78 bins around it are 704..782, 1895..2105 Hz.
  EXPECT_EQ(display.FirstBin(), 704);
  EXPECT_EQ(display.LastBin(), 782);
  EXPECT_EQ(Text(IDC_SCALE_MIN), "1895 Hz");
  EXPECT_EQ(Text(IDC_SCALE_MAX), "2105 Hz");
}

TEST_F(ConsoleDisplayTest, TabChangesKeepEachFrequencyViewsZoom) {
  CSpectrumDisplay& display = *m_console->Display();
  SpinZoom(-1);
  SpinZoom(-1);
  EXPECT_EQ(display.Zoom(), 3);
  // Tab 1 still has its own zoom of 1, and switching to it must leave the 3 stored for tab 0.
  SelectTab(1);
  EXPECT_EQ(m_doc->m_pSettings->displayTab, 1);
  EXPECT_EQ(m_doc->m_pSettings->tabViews[0].zoom, 3);
  EXPECT_EQ(display.Zoom(), 1);
  SelectTab(3);
  EXPECT_EQ(m_doc->m_pSettings->displayTab, 3);
  EXPECT_EQ(Text(IDC_ZOOM_LABEL), "");
  SelectTab(0);
  EXPECT_EQ(display.Zoom(), 3);
  // The display keeps drawing whatever the view.
  const long before = display.FramesDrawn();
  InvalidateRect(m_console->m_hWnd, nullptr, FALSE);
  UpdateWindow(m_console->m_hWnd);
  EXPECT_TRUE(PumpUntil([&] { return display.FramesDrawn() > before; }));
}

TEST_F(ConsoleDisplayTest, AClickOnTheDisplayTunesTheReceiver) {
  CSpectrumDisplay& display = *m_console->Display();
  const RECT position = display.Position();
  SendMessageA(m_console->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(position.left, position.top));
  // The left edge is the first bin, 37: 100 Hz.
  EXPECT_EQ(display.CentreBin(), 37);
  EXPECT_EQ(m_doc->m_pSettings->receiveFrequency, 100);
  Tick();  // the console follows the new frequency
  EXPECT_EQ(m_console->ReceiveFrequency(), 100);
  // A click beside the display tunes nothing.
  SendMessageA(m_console->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(position.left - 5, position.top));
  EXPECT_EQ(m_doc->m_pSettings->receiveFrequency, 100);
}

TEST_F(ConsoleDisplayTest, RepaintsOfTheFormRestartTheDisplayWithoutLeaking) {
  CSpectrumDisplay& display = *m_console->Display();
  for (int paint = 0; paint < 50; ++paint) {
    const long before = display.FramesDrawn();
    InvalidateRect(m_console->m_hWnd, nullptr, FALSE);
    UpdateWindow(m_console->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return display.FramesDrawn() > before; })) << "paint " << paint;
  }
  EXPECT_TRUE(display.ThreadRunning());
}

}  // namespace

namespace {

// A hand-edited Settings.dat with a zoom or display tab out of range starts
// the program with a working display.
TEST(ConsoleDisplayBadSettings, OutOfRangeZoomAndTabStillDraw) {
  // The zooms include zero, a negative value and one far above 10, the centres come close to both
  // ends of int, and the tabs lie on either side of the valid 0 to 3.
  struct Case { int tab; int spectrumZoom; int waterfallZoom; int centre; };
  const Case cases[] = {
      {0, 0, 1, 1000}, {1, 1, 782, 1000}, {1, 1, -4, -2147483647}, {9, 0, 0, 2147483647}, {-1, 5, 5, 400},
  };
  for (const Case& c : cases) {
    // Destructors run in reverse order, so the application is gone before the scratch folder it
    // was started in.
    testsupport::ScratchFolder folder;
    folder.MakeCurrent();
    {
      StationSettings settings;
      settings.ApplyDefaults();
      settings.displayTab = c.tab;
      settings.tabViews[0] = {c.centre, c.spectrumZoom};
      settings.tabViews[1] = {c.centre, c.waterfallZoom};
      ASSERT_TRUE(settings.Write(CTesselDoc::kSettingsFileName));
    }
    CTesselApp app;
    app.m_exeName = "KorvenConsoleBadSettingsTest";
    app.m_nCmdShow = SW_SHOWNORMAL;
    app.RegisterDocTemplate();
    ASSERT_TRUE(app.OnFileNew());
    auto* doc = static_cast<CTesselDoc*>(app.DocTemplate()->GetDocument());
    CSpectrumDisplay* display = doc->m_pConsole->Display();
    ASSERT_NE(display, nullptr);
    UpdateWindow(doc->m_pConsole->m_hWnd);
    EXPECT_TRUE(PumpUntil([&] { return display->FramesDrawn() > 0 && doc->m_displayBusy == 0; })) << "tab " << c.tab;
    // Whatever the file held, the zoom ends within 1 to 10 and the window within the bins of zoom
    // 1, 37 to 817.
    EXPECT_GE(display->Zoom(), 1);
    EXPECT_LE(display->Zoom(), 10);
    EXPECT_GE(display->FirstBin(), 37);
    EXPECT_LE(display->LastBin(), 818);
    DestroyWindow(app.m_pMainWnd->m_hWnd);
    testsupport::PumpFor(20);
  }
}

}  // namespace

namespace {

TEST_F(ConsoleDisplayTest, CrossCursorOverTheDisplayInTheFrequencyViews) {
  const RECT position = m_console->Display()->Position();
  POINT inside{position.left, position.top};
  ClientToScreen(m_console->m_hWnd, &inside);
  POINT outside{position.left - 20, position.top + 20};
  ClientToScreen(m_console->m_hWnd, &outside);
  const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  // WM_SETCURSOR carries no coordinates, so the real cursor has to be moved first. Clearing the
  // shape stops one left by the previous call from passing for this call's result.
  const auto cursorAt = [&](POINT point) {
    SetCursorPos(point.x, point.y);
    SetCursor(nullptr);
    SendMessageA(m_console->m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_console->m_hWnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  POINT now{};
  GetCursorPos(&now);
  SetCursorPos(inside.x, inside.y);
  GetCursorPos(&now);
  // A desktop may ignore SetCursorPos. Reading the position back shows it, and without a moving
  // cursor the checks would mean nothing.
  if (now.x != inside.x || now.y != inside.y) GTEST_SKIP() << "this display cannot move the cursor";
  EXPECT_EQ(cursorAt(inside), cross);
  EXPECT_NE(cursorAt(outside), cross);
  SelectTab(2);  // not a frequency view: the form's own cursor everywhere
  EXPECT_NE(cursorAt(inside), cross);
}

}  // namespace
