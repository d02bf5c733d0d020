#pragma once

// The "DemoMode" dialog (template 141): demo mode on or off, its
// signal-to-noise ratio in Eb/No, and the fast demo. The command stops the
// signal thread around it and applies the dialog's values on OK.

#include <windows.h>

#include <functional>

#include "framework/command_map.h"
#include "framework/dialog.h"

class CTesselDoc;
class CSignalThread;

class CDemoModeDlg : public CDialog {
 public:
  static constexpr double kMinSnr = 0.0;
  static constexpr double kMaxSnr = 80.0;

  CDemoModeDlg();

  double m_snr = 15.0;  // dB
  int m_demoOn = 1;
  int m_fastDemo = 0;

  // One click of the up-down control: delta -1 (up arrow) adds 0.5 dB, +1
  // takes it away; the SNR stays within 0..80 dB.
  void OnSnrSpin(int delta);

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The main window's demo mode command (32788): stops the signal thread,
// shows the dialog, applies it on OK and starts the thread again either way.
void RunDemoModeCommand(HWND owner, CTesselDoc& document, CSignalThread* thread);
// The same with `showDialog` running the dialog (a test answers it itself).
void RunDemoModeCommand(CTesselDoc& document, CSignalThread* thread, INT_PTR (*showDialog)(CDemoModeDlg&, HWND),
                        HWND owner);
// Adds the command to `commands`; `signalThread` gives the thread at the time
// (null while there is none). The menu item is greyed; the command itself works.
void RegisterDemoModeCommand(CommandMap& commands, HWND owner, CTesselDoc& document,
                             std::function<CSignalThread*()> signalThread);
