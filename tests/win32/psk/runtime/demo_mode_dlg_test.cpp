// The DemoMode dialog (template 141) run for real by the demo mode command,
// answered from a timer inside its modal loop.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "psk/runtime/demo_mode_dlg_win32.h"
#include "resource.h"
#include "signal_thread_fixture.h"
#include "support/message_pump.h"

namespace {

using psk_test::SignalThreadTest;

// What the timer does with the open dialog; it ends the dialog itself.
std::function<void(HWND)> g_script;
bool g_scriptRan = false;

BOOL CALLBACK FindDemoDialog(HWND window, LPARAM found) {
  char title[32] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::string(title) == "DemoMode") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDemoDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;  // not shown yet: try at the next tick
  KillTimer(nullptr, timer);
  g_scriptRan = true;
  g_script(dialog);
}

INT_PTR ShowScripted(CDemoModeDlg& dialog, HWND owner) {
  g_scriptRan = false;
  SetTimer(nullptr, 0, 20, &RunScript);
  return dialog.DoModal(owner);
}

std::string SnrText(HWND dialog) {
  char text[64] = {};
  GetDlgItemTextA(dialog, IDC_DEMO_SNR, text, sizeof text);
  return text;
}

// One click of the up-down control as the control reports it.
void Spin(HWND dialog, int delta) {
  NMUPDOWN change{};
  change.hdr.hwndFrom = GetDlgItem(dialog, IDC_DEMO_SNR_SPIN);
  change.hdr.idFrom = IDC_DEMO_SNR_SPIN;
  change.hdr.code = UDN_DELTAPOS;
  change.iDelta = delta;
  SendMessageA(dialog, WM_NOTIFY, IDC_DEMO_SNR_SPIN, reinterpret_cast<LPARAM>(&change));
}

void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

class DemoModeDialogTest : public SignalThreadTest {
 protected:
  void RunCommand(std::function<void(HWND)> script) {
    g_script = std::move(script);
    RunDemoModeCommand(*m_doc, &m_thread, &ShowScripted, nullptr);
    EXPECT_TRUE(g_scriptRan);
  }
};

TEST_F(DemoModeDialogTest, ShowsTheStoredValuesAndEachArrowClickMovesHalfADecibelWithinZeroToEighty) {
  struct Case {
    int storedTenths;
    int delta;
    const char* shown;
    const char* after;
  };
  const Case cases[] = {
      {150, -1, "15", "15.5"}, {150, 1, "15", "14.5"}, {0, 1, "0", "0"}, {800, -1, "80", "80"}, {795, -1, "79.5", "80"},
  };
  for (const Case& c : cases) {
    m_doc->m_pSettings->demoSnr = c.storedTenths;
    std::string shown, after;
    RunCommand([&](HWND dialog) {
      shown = SnrText(dialog);
      Spin(dialog, c.delta);
      after = SnrText(dialog);
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(shown, c.shown) << c.storedTenths;
    EXPECT_EQ(after, c.after) << c.storedTenths << " " << c.delta;
    EXPECT_EQ(m_doc->m_pSettings->demoSnr, c.storedTenths) << "Cancel keeps the setting";
  }
}

TEST_F(DemoModeDialogTest, OkStoresTenthsTruncatedAndTheAmplitudesFollow) {
  m_doc->m_pSettings->demoMode = 1;
  RunCommand([](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_DEMO_SNR, "12.35");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(m_doc->m_pSettings->demoSnr, 123);
  CTesselDoc reference;
  reference.SetDemoSnr(12.3);
  EXPECT_EQ(m_doc->m_demoSignalAmplitude, reference.m_demoSignalAmplitude);
  EXPECT_EQ(m_doc->m_demoNoiseAmplitude, reference.m_demoNoiseAmplitude);
  EXPECT_TRUE(m_thread.Running());
}

TEST_F(DemoModeDialogTest, FastDemoNeedsDemoModeOn) {
  struct Case {
    bool demoOn;
    int fastDemo;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    RunCommand([&](HWND dialog) {
      CheckDlgButton(dialog, IDC_DEMO_ON, c.demoOn ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_FAST_DEMO, BST_CHECKED);
      Press(dialog, IDOK);
    });
    EXPECT_EQ(m_doc->m_fastDemo, c.fastDemo);
    // Demo mode off: the restarted engine finds no sound device here and
    // falls back to demo mode again.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return DemoMode() == 1; }));
    m_thread.Stop();
  }
}

TEST_F(DemoModeDialogTest, CancelChangesNothingButTheEngineRunsAgain) {
  m_doc->m_pSettings->demoMode = 1;
  m_doc->m_pSettings->demoSnr = 150;
  m_doc->m_fastDemo = 1;
  m_thread.Start(m_doc.get());
  bool stoppedWhileShown = false;
  RunCommand([&](HWND dialog) {
    stoppedWhileShown = !m_thread.Running();
    CheckDlgButton(dialog, IDC_DEMO_ON, BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_DEMO_SNR, "3");
    Press(dialog, IDCANCEL);
  });
  EXPECT_TRUE(stoppedWhileShown);
  EXPECT_EQ(m_doc->m_pSettings->demoMode, 1);
  EXPECT_EQ(m_doc->m_pSettings->demoSnr, 150);
  EXPECT_EQ(m_doc->m_fastDemo, 1);
  EXPECT_TRUE(m_thread.Running());
}

// Message boxes shown over the DemoMode dialog: their texts, and a timer that closes them.
std::vector<std::string> g_boxTexts;

BOOL CALLBACK CloseBoxOverDemoDialog(HWND window, LPARAM) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  char title[32] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::string(className) != "#32770" || std::string(title) == "DemoMode" || !IsWindowVisible(window)) return TRUE;
  char text[256] = {};
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
  g_boxTexts.push_back(text);
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), &CloseBoxOverDemoDialog, 0);
}

TEST_F(DemoModeDialogTest, OkTakesOnlyAnSnrTheSettingsFileKeeps) {
  struct Case {
    const char* typed;
    bool accepted;
    int storedTenths;  // after OK, or the earlier 150 kept by Cancel
  };
  const Case cases[] = {
      {"0", true, 0}, {"80", true, 800}, {"79.99", true, 799},
      {"-0.01", false, 150}, {"80.01", false, 150}, {"100", false, 150}, {"nan", false, 150},
  };
  for (const Case& c : cases) {
    m_doc->m_pSettings->demoSnr = 150;
    g_boxTexts.clear();
    RunCommand([&](HWND dialog) {
      const UINT_PTR closer = SetTimer(nullptr, 0, 20, &CloseBoxes);
      SetDlgItemTextA(dialog, IDC_DEMO_SNR, c.typed);
      Press(dialog, IDOK);
      KillTimer(nullptr, closer);
      if (!g_boxTexts.empty()) Press(dialog, IDCANCEL);  // the dialog stayed open
    });
    if (c.accepted) {
      EXPECT_TRUE(g_boxTexts.empty()) << c.typed;
    } else {
      EXPECT_EQ(g_boxTexts, std::vector<std::string>{"Please enter a number between 0 and 80."}) << c.typed;
    }
    EXPECT_EQ(m_doc->m_pSettings->demoSnr, c.storedTenths) << c.typed;
    // What the dialog stores comes back unchanged at the next start.
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + "korven-demo-snr-" + std::to_string(GetCurrentProcessId()) + ".dat";
    ASSERT_TRUE(m_doc->m_pSettings->Write(file));
    StationSettings readBack;
    EXPECT_TRUE(readBack.Read(file));
    DeleteFileA(file.c_str());
    EXPECT_EQ(readBack.demoSnr, c.storedTenths) << c.typed;
  }
}

TEST(DemoModeTemplate, IsInTheResourcesAndANewDialogStartsAtFifteenDecibelsDemoOnFastOff) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_DEMO_MODE), MAKEINTRESOURCEA(5));  // RT_DIALOG
  ASSERT_NE(found, nullptr);
  CDemoModeDlg dialog;
  EXPECT_EQ(dialog.m_snr, 15.0);
  EXPECT_EQ(dialog.m_demoOn, 1);
  EXPECT_EQ(dialog.m_fastDemo, 0);
}

}  // namespace
