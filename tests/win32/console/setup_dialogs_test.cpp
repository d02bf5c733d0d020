// The Macro Setup and General Setup dialogs, run modally on their real
// templates; a timer on this thread plays the operator.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "console/macro_setup_dlg.h"
#include "support/operator_script.h"
#include "document/general_setup_dlg.h"
#include "document/station_settings.h"
#include "resource.h"

namespace {

using testsupport::OperatorScript;

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string ItemText(HWND dialog, int id) {
  return WindowText(GetDlgItem(dialog, id));
}

// The text of the message box's static, which carries the message.
std::string MessageBoxText(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM param) -> BOOL {
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::string(className) == "Static" && GetWindowTextLengthA(child) > 0) {
          *reinterpret_cast<std::string*>(param) = WindowText(child);
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

std::vector<std::string> ChildTexts(HWND dialog) {
  std::vector<std::string> texts;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) -> BOOL {
        reinterpret_cast<std::vector<std::string>*>(param)->push_back(WindowText(child));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

void Press(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetItem(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
}

// ---------------------------------------------------------------- Macro Setup

TEST(MacroSetupDialog, TitleLabelsAndLimits) {
  CMacroSetupDlg dialog(0, 11, "M12", "CQ 'mycall'");
  std::string title;
  std::vector<std::string> texts;
  LRESULT titleLimit = 0;
  LRESULT textLimit = 0;
  std::string shownTitle;
  std::string shownText;
  OperatorScript script({[&](HWND box) {
    title = WindowText(box);
    texts = ChildTexts(box);
    titleLimit = SendDlgItemMessageA(box, IDC_MACRO_TITLE, EM_GETLIMITTEXT, 0, 0);
    textLimit = SendDlgItemMessageA(box, IDC_MACRO_TEXT, EM_GETLIMITTEXT, 0, 0);
    shownTitle = ItemText(box, IDC_MACRO_TITLE);
    shownText = ItemText(box, IDC_MACRO_TEXT);
    Press(box, IDCANCEL);
  }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(title, "F12 Set 1   Macro Setup Menu");
  EXPECT_EQ(titleLimit, 25);
  EXPECT_EQ(textLimit, 2000);
  EXPECT_EQ(shownTitle, "M12");
  EXPECT_EQ(shownText, "CQ 'mycall'");
  const char* const labels[] = {
      "OK", "Cancel", "Macro Title", "Macro Text (limit 2000 characters)", "Keywords", "mycall", "theircall",
      "theirname", "rsts", "rstr", "start", "stop", "logclr", "log", "clr", "Examples:",
      "'theircall' 'theirname' de 'mycall' k ", "'start'CQ CQ CQ de 'mycall' 'mycall' k k k ",
      "'start' 'theircall' de 'mycall' k 'stop'", "My station  setup is <bragfile.txt> ",
      "\\ %c de %m ur RST %r - Tnx kkk \\", "73 sk sk 'theircall' de 'mycall' 'logclr' 'stop' ", "Delimiters",
      "Use '  around keywords(single quotes)", "Use < > around filenames", "Some MMTTY / Writelog Macro Commands",
      "\\      (at beginning of Macro)  = newline and auto-start of the transmit function.",
      "\\      (at end of Macro)  = newline and auto-stop of the transmit function.",
      "%c    = The other operator's call sign from the Call window.",
      "%E    = Newline and auto-stop of the transmit function.", "%m    = My call sign.",
      "%n    = The other operator's name from the Name window.",
      "%r     = The other station's RST from the RST window.", "%s     = My RST.",
      "%l      = Log QSO and Clear QSO Data", "%g    = Log QSO only", "%a    = Clear QSO Data only"};
  for (const char* label : labels) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
}

TEST(MacroSetupDialog, OkTakesTheEditsWithoutTheSettingsSeparator) {
  CMacroSetupDlg dialog(2, 3, "old", "old text");
  OperatorScript script({[&](HWND box) {
    SetItem(box, IDC_MACRO_TITLE, "Rig\x05 info");
    SetItem(box, IDC_MACRO_TEXT, "My rig: <rig>\x05\r\n'stop'");
    Press(box, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_title, "Rig info");
  EXPECT_EQ(dialog.m_text, "My rig: <rig>\r\n'stop'");
  EXPECT_EQ(dialog.m_set, 2);
  EXPECT_EQ(dialog.m_button, 3);
}

TEST(MacroSetupDialog, CancelKeepsTheValues) {
  CMacroSetupDlg dialog(0, 0, "M1", "'start'CQ");
  OperatorScript script({[&](HWND box) {
    SetItem(box, IDC_MACRO_TITLE, "changed");
    SetItem(box, IDC_MACRO_TEXT, "changed");
    Press(box, IDCANCEL);
  }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_title, "M1");
  EXPECT_EQ(dialog.m_text, "'start'CQ");
}

TEST(MacroSetupDialog, LengthsOverTheLimitsAreRefusedWithTheFrameworkMessage) {
  CMacroSetupDlg dialog(0, 0, "M1", "x");
  std::vector<std::string> messages;
  HWND setup = nullptr;
  const auto answerMessage = [&](HWND box) {
    messages.push_back(MessageBoxText(box));
    Press(box, IDOK);
  };
  OperatorScript script({[&](HWND box) {
                           setup = box;
                           SetItem(box, IDC_MACRO_TITLE, std::string(25, 't'));
                           SetItem(box, IDC_MACRO_TEXT, std::string(2001, 'a'));
                           Press(box, IDOK);
                         },
                         answerMessage,
                         [&](HWND box) {
                           SetItem(box, IDC_MACRO_TITLE, std::string(26, 't'));
                           SetItem(box, IDC_MACRO_TEXT, std::string(2000, 'a'));
                           Press(box, IDOK);
                         },
                         answerMessage,
                         [&](HWND box) {
                           SetItem(box, IDC_MACRO_TITLE, std::string(25, 't'));
                           Press(box, IDOK);
                         }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(messages, (std::vector<std::string>{"Please enter no more than 2000 characters.",
                                                "Please enter no more than 25 characters."}));
  EXPECT_EQ(dialog.m_title, std::string(25, 't'));
  EXPECT_EQ(dialog.m_text, std::string(2000, 'a'));
  EXPECT_NE(setup, nullptr);
}

// --------------------------------------------------------------- General Setup

StationSettings SomeSettings() {
  StationSettings settings;
  settings.ApplyDefaults();
  settings.callSign = "W1AW";
  settings.pttPort = 2;
  settings.slashZero = 1;
  settings.clockAdjust = 300;
  settings.lowerSideband = 1;
  settings.mlDetector = 0;
  settings.echoTransmitText = 1;
  settings.localTime = 1;
  settings.noFrequencyToDxbase = 0;
  settings.default599 = 1;
  settings.clearAfterLog = 0;
  return settings;
}

bool PortExists(int n) {
  const std::string name = "COM" + std::to_string(n);
  HANDLE port = CreateFileA(name.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  CloseHandle(port);
  return true;
}

TEST(GeneralSetupDialog, ShowsTheSettingsAndHidesThePskControls) {
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(SomeSettings());
  struct Shown {
    int id;
    bool visible;
    int checked;  // -1: not a check box
  };
  const Shown expected[] = {
      {IDC_CALL_SIGN, true, -1},     {IDC_SLASH_ZERO, true, 1},      {IDC_ECHO_TX, true, 1},
      {IDC_NO_FREQ_DXBASE, true, 0}, {IDC_DEFAULT_599, true, 1},     {IDC_CLEAR_AFTER_LOG, true, 0},
      {IDC_PTT_NONE, false, 0},      {IDC_PTT_COM1, false, 0},       {IDC_PTT_COM2, false, 1},
      {IDC_PTT_COM3, false, 0},      {IDC_PTT_COM4, false, 0},       {IDC_CLOCK_ADJUST, false, -1},
      {IDC_CLOCK_SPIN, false, -1},   {IDC_LOWER_SIDEBAND, false, 1}, {IDC_ML_DETECTOR, false, 0},
      {IDC_LOCAL_TIME, false, 1}};
  std::string title;
  std::vector<std::string> texts;
  std::vector<Shown> seen;
  std::string call;
  std::string clock;
  std::vector<bool> portsEnabled;
  OperatorScript script({[&](HWND box) {
    title = WindowText(box);
    texts = ChildTexts(box);
    for (const Shown& item : expected) {
      HWND control = GetDlgItem(box, item.id);
      const bool visible = control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
      seen.push_back({item.id, visible, item.checked < 0 ? -1 : static_cast<int>(IsDlgButtonChecked(box, item.id))});
    }
    call = ItemText(box, IDC_CALL_SIGN);
    clock = ItemText(box, IDC_CLOCK_ADJUST);
    for (int n = 1; n <= 4; ++n) portsEnabled.push_back(IsWindowEnabled(GetDlgItem(box, IDC_PTT_NONE + n)) != 0);
    Press(box, IDCANCEL);
  }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(title, "General Setup");
  EXPECT_EQ(call, "W1AW");
  EXPECT_EQ(clock, "300");
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].visible, expected[i].visible) << expected[i].id;
    EXPECT_EQ(seen[i].checked, expected[i].checked) << expected[i].id;
  }
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(portsEnabled[static_cast<size_t>(n - 1)], PortExists(n)) << "COM" << n;
  for (const char* label : {"User CallSign", "PTT Control Setup", "None", "COM 1", "COM 2", "COM 3", "COM 4",
                            "(uses  RTS/DTR lines)", "Use Slash Zero", "SoundCard Clock Adjust", "ppm",
                            "Use Lower Sideband", "Use Experimental MaxLikelyHood Detector", "Echo TX Text in RX",
                            "Use Local Time", "FREQ info to DXbase", "Do NOT send FREQ info to DXbase",
                            "RSTR - RSTS", "Default 599", "Clear QSO Data after Log QSO", "OK", "Cancel"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
}

TEST(GeneralSetupDialog, OkReadsEveryControlAndCarriesTheHiddenOnes) {
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(SomeSettings());
  OperatorScript script({[&](HWND box) {
    SetItem(box, IDC_CALL_SIGN, "K6XYZ");
    CheckDlgButton(box, IDC_SLASH_ZERO, BST_UNCHECKED);
    CheckDlgButton(box, IDC_NO_FREQ_DXBASE, BST_CHECKED);
    CheckDlgButton(box, IDC_CLEAR_AFTER_LOG, BST_CHECKED);
    Press(box, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_callSign, "K6XYZ");
  EXPECT_EQ(dialog.m_slashZero, 0);
  EXPECT_EQ(dialog.m_noFrequencyToDxbase, 1);
  EXPECT_EQ(dialog.m_clearAfterLog, 1);
  // Unchanged, shown or hidden.
  EXPECT_EQ(dialog.m_pttPort, 2);
  EXPECT_EQ(dialog.m_clockAdjust, 300);
  EXPECT_EQ(dialog.m_lowerSideband, 1);
  EXPECT_EQ(dialog.m_mlDetector, 0);
  EXPECT_EQ(dialog.m_echoTransmitText, 1);
  EXPECT_EQ(dialog.m_localTime, 1);
  EXPECT_EQ(dialog.m_default599, 1);
}

TEST(GeneralSetupDialog, CallSignKeptToWhatTheSettingsFileStores) {
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(SomeSettings());
  LRESULT limit = 0;
  OperatorScript script({[&](HWND box) {
    limit = SendDlgItemMessageA(box, IDC_CALL_SIGN, EM_GETLIMITTEXT, 0, 0);
    SetItem(box, IDC_CALL_SIGN, "W1\x05" "AW" + std::string(2100, 'Q'));
    Press(box, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(limit, 2047);
  EXPECT_EQ(dialog.m_callSign, "W1AW" + std::string(2043, 'Q'));
}

TEST(GeneralSetupDialog, ClockSpinStepsAHundredPpmAndClamps) {
  StationSettings settings = SomeSettings();
  settings.clockAdjust = 4850;
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(settings);
  std::vector<std::string> shown;
  const auto spin = [&](HWND box, int delta) {
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(box, IDC_CLOCK_SPIN);
    change.hdr.idFrom = IDC_CLOCK_SPIN;
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    SendMessageA(box, WM_NOTIFY, IDC_CLOCK_SPIN, reinterpret_cast<LPARAM>(&change));
    shown.push_back(ItemText(box, IDC_CLOCK_ADJUST));
  };
  OperatorScript script({[&](HWND box) {
    spin(box, -1);  // up: 4950
    spin(box, -1);  // up: clamped at 5000
    // A typed value is not read before the spin step.
    SetItem(box, IDC_CLOCK_ADJUST, "0");
    spin(box, 1);   // down from 5000: 4900
    Press(box, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"4950", "5000", "4900"}));
  EXPECT_EQ(dialog.m_clockAdjust, 4900);
}

TEST(GeneralSetupDialog, ClockAdjustOutsideTheRangeKeepsTheDialogOpen) {
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(SomeSettings());
  std::vector<std::string> messages;
  const auto answerMessage = [&](HWND box) {
    messages.push_back(MessageBoxText(box));
    Press(box, IDOK);
  };
  OperatorScript script({[&](HWND box) {
                           SetItem(box, IDC_CLOCK_ADJUST, "5001");
                           Press(box, IDOK);
                         },
                         answerMessage,
                         [&](HWND box) {
                           SetItem(box, IDC_CLOCK_ADJUST, "-5001");
                           Press(box, IDOK);
                         },
                         answerMessage,
                         [&](HWND box) {
                           SetItem(box, IDC_CLOCK_ADJUST, "-5000");
                           Press(box, IDOK);
                         }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(messages, (std::vector<std::string>{"Please enter an integer between -5000 and 5000.",
                                                "Please enter an integer between -5000 and 5000."}));
  EXPECT_EQ(dialog.m_clockAdjust, -5000);
}

}  // namespace
