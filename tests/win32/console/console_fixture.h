#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "../panes/panes_fixture.h"
#include "capture/qso_field_edit.h"
#include "support/message_pump.h"

namespace consoletest {

enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// The whole main window as at start-up (default settings, or a settings file
// written first), with the engine's posts captured and the macro requests seen.
class ConsoleTest : public panestest::PanesTest {
 protected:
  void SetUp() override;
  // Settings written to "Settings.dat" before the program starts; none by default.
  virtual void AdjustSettings(StationSettings& settings) { (void)settings; }
  virtual bool WritesSettings() const { return false; }

  CTesselView& Console() { return *m_doc->m_pConsole; }
  CQsoFieldEdit& Field(int control) { return *m_doc->m_pFields[static_cast<size_t>(control)]; }
  HWND FieldWindow(int control) { return Field(control).m_hWnd; }
  HWND Control(int id) { return GetDlgItem(Console().m_hWnd, id); }
  // A key-down as the keyboard delivers it, with modifiers held, through the message loop.
  void Press(HWND window, UINT virtualKey, unsigned modifiers = kNone);
  // What a mouse click does before the click itself: the pane under it becomes the active view.
  void ClickInto(HWND window);
  // The engine codes 3 posted since the last Forget, as their values.
  std::vector<std::int32_t> TransmitCodes() const;
  static void PutOnClipboard(const std::string& text);
  static std::string ClipboardText();

  struct MacroRequest {
    int k;
    bool edit;
  };
  std::vector<MacroRequest> m_macros;
};

}  // namespace consoletest
