// The console form's controls, its macro tooltips, the hidden signal-engine
// controls and the console's end.
#include "console_fixture.h"

#include <commctrl.h>

#include "resource.h"

namespace consoletest {
namespace {

class ConsoleForm : public ConsoleTest {
 protected:
  std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
  }
  std::string TextOf(int id) {
    char text[128] = {};
    GetDlgItemTextA(Console().m_hWnd, id, text, sizeof text);
    return text;
  }
  // The template's first control with this id (the call field shares 1004, the notes field 1083).
  HWND TemplateControl(int id, const char* className) {
    for (HWND child = GetWindow(Console().m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(child) == id && ClassOf(child) == className) return child;
    }
    return nullptr;
  }
  // Asks the console for a tooltip's text the way the tooltip control does.
  const char* ToolTipText(HWND tool, bool byWindow) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(tool);
    info.hdr.code = TTN_GETDISPINFOA;
    info.uFlags = byWindow ? TTF_IDISHWND : 0;
    SendMessageA(Console().m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText;
  }
  void Notify(int id, UINT code, int delta) {
    NMUPDOWN change{};
    change.hdr.hwndFrom = Control(id);
    change.hdr.idFrom = static_cast<UINT_PTR>(id);
    change.hdr.code = code;
    change.iDelta = delta;
    SendMessageA(Console().m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
  }
};

TEST_F(ConsoleForm, TemplateHoldsEveryControlWithItsText) {
  const struct {
    int id;
    const char* className;
    const char* text;
    bool visible;
  } controls[] = {
      {1064, "Button", "&Log QSO", true},
      {1060, "Button", "&Xmit", true},
      {1061, "Button", "&Rcve", true},
      {1063, "Button", "&Abort Now", true},
      {1071, "Button", "&Clear QSO Info", true},
      {1092, "Button", "Clear RX", true},
      {1093, "Button", "Clear TX", true},
      {1083, "Button", "Hide Display/Full Panel", true},
      {1090, "Button", "Show Display", true},
      {1091, "Button", "Show Full Panel", true},
      {1095, "Button", "Q-Dock", true},
      {1097, "Button", "<<<", true},
      {1098, "Button", "Home", true},
      {1099, "Button", " >>>", true},
      {1100, "Static", "Macro Set = 1", true},  // rewritten at start-up: the stored set is the first
      {101, "Static", "", true},
      {1070, "Static", "", true},
      {103, "Static", "", true},
      {102, "Static", "", true},
      {104, "Static", "", true},
      {1073, "Static", "", true},
      {1079, "Static", "", true},
      {1101, "Static", "", true},
      {1102, "Static", "", true},
      {1103, "Static", "", true},
      {1000, "Button", "T/R  F5", false},
      {1002, "Button", "QPSK (usb)", false},
      {1001, "Button", "BPSK", false},
      {1010, "Button", "AFC(F3)w", false},
      {1013, "Button", "Net (F4)", false},
      {1026, "Button", "Slow", false},
      {1007, "Edit", "1000", false},
      {1015, "Edit", "1000", false},
      {1009, "msctls_updown32", "", false},
      {1011, "msctls_updown32", "", false},
      {1008, "msctls_updown32", "", false},
      {1003, "SysTabControl32", "", false},
      {1018, "Static", "100 Hz", false},
      {1020, "Static", "2199 Hz", false},
      {1025, "Static", "Zoom X1", false},
      {1004, "Static", "", false},
      {1048, "Static", "", false},
      {1072, "Static", "Static", false},
      {1076, "ListBox", "", false},
      {1078, "Button", "Contest Mode", false},
      {1096, "Button", "Move TTY", false},
  };
  for (const auto& c : controls) {
    HWND control = TemplateControl(c.id, c.className);
    ASSERT_NE(control, nullptr) << c.id;
    char text[128] = {};
    GetWindowTextA(control, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.id;
    EXPECT_EQ(IsWindowVisible(control) != FALSE, c.visible) << c.id;
  }
  const int macroIds[] = {1017, 1019, 1021, 1022, 1024, 1027, 1023, 1028, 1029, 1030, 1031, 1032};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(CTesselView::kMacroButtonIds[k], static_cast<UINT>(macroIds[k]));
    EXPECT_EQ(CTesselView::MacroIndexOf(static_cast<UINT>(macroIds[k])), k);
    EXPECT_TRUE(IsWindowVisible(TemplateControl(macroIds[k], "Button"))) << k;
  }
  EXPECT_EQ(CTesselView::MacroIndexOf(1060), -1);
  for (const char* label : {"Their Call", "Their Name", "RSTS", "RSTR", "Freq. Khz.", "QTH (City)", "State", "Grid",
                            "IOTA", "Notes", "RX Freq", "TX Freq", "Squelch",
                            "Xmit Macros/Memories      (Rt-Click on Macros to Edit)"}) {
    bool found = false;
    for (HWND child = GetWindow(Console().m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[128] = {};
      GetWindowTextA(child, text, sizeof text);
      found = found || std::string(text) == label;
    }
    EXPECT_TRUE(found) << label;
  }
  // The display tabs, in order, on the stored tab.
  HWND tabs = Control(IDC_DISPLAY_TAB);
  ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  const char* titles[] = {"Spectrum", "Waterfall", "Input", "Data Sync"};
  for (int i = 0; i < 4; ++i) {
    char title[32] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(title, titles[i]);
  }
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Console().FrequencyView());
}

TEST_F(ConsoleForm, MacroTooltipsShowTheFirst79Characters) {
  StationSettings& settings = *m_doc->m_pSettings;
  const std::string longText = std::string(79, 'a') + "TAIL";
  settings.currentMacroSet = 1;
  settings.macroTexts[12 + 0] = "CQ CQ DE <MYCALL>";
  settings.macroTexts[12 + 11] = longText;
  settings.macroTexts[11] = "first set";
  HWND first = Control(1017);
  HWND last = Control(1032);
  EXPECT_STREQ(ToolTipText(first, true), "CQ CQ DE <MYCALL>");
  EXPECT_STREQ(ToolTipText(last, true), std::string(79, 'a').c_str());
  settings.currentMacroSet = 0;
  EXPECT_STREQ(ToolTipText(last, true), "first set");
  // No text for other controls or for tools not named by their window.
  EXPECT_EQ(ToolTipText(Control(IDC_XMIT), true), nullptr);
  EXPECT_EQ(ToolTipText(Control(IDC_SQUELCH_POS), true), nullptr);
  EXPECT_EQ(ToolTipText(first, false), nullptr);
  // The tooltip control knows the twelve buttons.
  HWND toolTip = nullptr;
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Console().m_hWnd;
  tool.uId = reinterpret_cast<UINT_PTR>(first);
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == TOOLTIPS_CLASSA) *reinterpret_cast<HWND*>(found) = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&toolTip));
  ASSERT_NE(toolTip, nullptr);
  EXPECT_EQ(SendMessageA(toolTip, TTM_GETTOOLCOUNT, 0, 0), 12);
  EXPECT_TRUE(SendMessageA(toolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
}

TEST_F(ConsoleForm, SpinsStepTheFrequenciesWithinTheirLimits) {
  StationSettings& settings = *m_doc->m_pSettings;
  // The up arrow reports -1 with the spins' default range: up raises the frequency.
  Notify(IDC_RX_SPIN, UDN_DELTAPOS, -1);
  EXPECT_EQ(Console().ReceiveFrequency(), 1001);
  EXPECT_EQ(settings.receiveFrequency, 1001);
  EXPECT_EQ(TextOf(IDC_RX_FREQ), "1001");
  Notify(IDC_RX_SPIN, UDN_DELTAPOS, 5000);
  EXPECT_EQ(settings.receiveFrequency, 100);
  Notify(IDC_RX_SPIN, UDN_DELTAPOS, -5000);
  EXPECT_EQ(settings.receiveFrequency, 2200);
  Notify(IDC_TX_SPIN, UDN_DELTAPOS, -1);
  EXPECT_EQ(settings.transmitFrequency, 1001);
  EXPECT_EQ(Console().TransmitFrequency(), 1001);
  Notify(IDC_TX_SPIN, UDN_DELTAPOS, 2000);
  EXPECT_EQ(settings.transmitFrequency, 100);
  settings.tabViews[0].zoom = 3;
  Notify(IDC_ZOOM_SPIN, UDN_DELTAPOS, -1);
  EXPECT_EQ(settings.tabViews[0].zoom, 4);
  EXPECT_EQ(TextOf(IDC_ZOOM_LABEL), "Zoom X4");
}

TEST_F(ConsoleForm, TheStatusTimerFollowsTheAfc) {
  EnterCriticalSection(&m_doc->m_lock);
  m_doc->m_pSettings->receiveFrequency = 1234;
  LeaveCriticalSection(&m_doc->m_lock);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Console().ReceiveFrequency() == 1234; }, 5000));
  EXPECT_EQ(TextOf(IDC_RX_FREQ), "1234");
}

TEST_F(ConsoleForm, FrequencyEditsStoreOnLeavingThemAndHoldTheStepsWhileEdited) {
  StationSettings& settings = *m_doc->m_pSettings;
  HWND rx = Control(IDC_RX_FREQ);
  SendMessageA(Console().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RX_FREQ, EN_SETFOCUS), reinterpret_cast<LPARAM>(rx));
  Notify(IDC_ZOOM_SPIN, UDN_DELTAPOS, 0);
  SetWindowTextA(rx, "5000");
  // While the edit is being edited the timer's follow-up does not move it.
  settings.receiveFrequency = 1500;
  Pump(700);
  EXPECT_EQ(Console().ReceiveFrequency(), 1000);
  SendMessageA(Console().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RX_FREQ, EN_KILLFOCUS), reinterpret_cast<LPARAM>(rx));
  EXPECT_EQ(settings.receiveFrequency, 2200);
  EXPECT_EQ(TextOf(IDC_RX_FREQ), "2200");
  HWND tx = Control(IDC_TX_FREQ);
  SetWindowTextA(tx, "50");
  SendMessageA(Console().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TX_FREQ, EN_KILLFOCUS), reinterpret_cast<LPARAM>(tx));
  EXPECT_EQ(settings.transmitFrequency, 100);
  EXPECT_EQ(TextOf(IDC_TX_FREQ), "100");
}

TEST_F(ConsoleForm, CheckBoxesAndRadiosCopyIntoTheSettings) {
  StationSettings& settings = *m_doc->m_pSettings;
  const int before = settings.afc;
  SendMessageA(Control(IDC_AFC), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.afc, before ? 0 : 1);
  const int slow = settings.slowDisplay;
  SendMessageA(Control(IDC_SLOW), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.slowDisplay, slow ? 0 : 1);
  SendMessageA(Control(IDC_BPSK), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.pskMode, 1);
  SendMessageA(Control(IDC_QPSK), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.pskMode, 0);
  // Net on: the transmit frequency follows the receive frequency.
  Notify(IDC_RX_SPIN, UDN_DELTAPOS, -20);
  ASSERT_EQ(settings.net, 1);  // on in the default settings
  SendMessageA(Control(IDC_NET), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.net, 0);
  EXPECT_EQ(settings.transmitFrequency, 1000);
  SendMessageA(Control(IDC_NET), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.net, 1);
  EXPECT_EQ(settings.transmitFrequency, 1020);
  EXPECT_EQ(TextOf(IDC_TX_FREQ), "1020");
}

TEST_F(ConsoleForm, TabChangeSetsTheViewAndTheLabels) {
  const struct {
    int tab;
    bool frequencyView;
    const char *low, *zoom;
    bool zoomEnabled;
  } cases[] = {{2, false, "0 Sec", "", false}, {3, false, "", "", false}, {1, true, "100 Hz", "Zoom X1", true}};
  for (const auto& c : cases) {
    SendDlgItemMessageA(Console().m_hWnd, IDC_DISPLAY_TAB, TCM_SETCURSEL, static_cast<WPARAM>(c.tab), 0);
    NMHDR header{Control(IDC_DISPLAY_TAB), IDC_DISPLAY_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(Console().m_hWnd, WM_NOTIFY, IDC_DISPLAY_TAB, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(m_doc->m_pSettings->displayTab, c.tab);
    EXPECT_EQ(Console().FrequencyView(), c.frequencyView) << c.tab;
    EXPECT_EQ(TextOf(IDC_SCALE_MIN), c.low) << c.tab;
    EXPECT_EQ(TextOf(IDC_ZOOM_LABEL), c.zoom) << c.tab;
    EXPECT_EQ(IsWindowEnabled(Control(IDC_ZOOM_SPIN)) != FALSE, c.zoomEnabled) << c.tab;
    EXPECT_EQ(IsWindowEnabled(Control(IDC_SLOW)) != FALSE, c.zoomEnabled) << c.tab;
  }
}

TEST_F(ConsoleForm, AClickOnTheDisplayTunesTheReceiveFrequency) {
  RECT display{};
  GetWindowRect(Control(IDC_DISPLAY_RECT), &display);
  MapWindowPoints(nullptr, Console().m_hWnd, reinterpret_cast<POINT*>(&display), 2);
  ASSERT_GT(display.right, display.left);
  // The display lies one pixel left of and above its placeholder; its left
  // edge is the first bin, 37: 100 Hz.
  SendMessageA(Console().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(display.left - 1, display.top - 1));
  EXPECT_EQ(m_doc->m_pSettings->receiveFrequency, 100);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Console().ReceiveFrequency() == 100; }, 5000));
  // A click elsewhere on the form tunes nothing.
  SendMessageA(Console().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(display.left - 40, display.top + 40));
  EXPECT_EQ(m_doc->m_pSettings->receiveFrequency, 100);
}

TEST_F(ConsoleForm, DestroyingTheConsoleDeletesTheCallField) {
  ASSERT_NE(m_doc->m_pFields[CTesselDoc::kCtlCall], nullptr);
  DestroyWindow(m_frame->m_hWnd);
  Pump();
  EXPECT_EQ(m_doc->m_pFields[CTesselDoc::kCtlCall], nullptr);
  EXPECT_EQ(m_doc->m_pConsole, nullptr);
}

class ConsoleLowerSideband : public ConsoleTest {
 protected:
  bool WritesSettings() const override { return true; }
  void AdjustSettings(StationSettings& settings) override {
    settings.lowerSideband = 1;
    settings.pskMode = 1;
    settings.receiveFrequency = 1500;
    settings.transmitFrequency = 1600;
  }
};

TEST_F(ConsoleLowerSideband, HiddenControlsStartFromTheSettings) {
  char text[32] = {};
  GetDlgItemTextA(Console().m_hWnd, IDC_QPSK, text, sizeof text);
  EXPECT_STREQ(text, "QPSK (lsb)");
  EXPECT_EQ(IsDlgButtonChecked(Console().m_hWnd, IDC_BPSK), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(Console().m_hWnd, IDC_QPSK), BST_UNCHECKED);
  EXPECT_EQ(GetDlgItemInt(Console().m_hWnd, IDC_RX_FREQ, nullptr, TRUE), 1500u);
  EXPECT_EQ(GetDlgItemInt(Console().m_hWnd, IDC_TX_FREQ, nullptr, TRUE), 1600u);
}

}  // namespace
}  // namespace consoletest
