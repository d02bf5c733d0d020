#pragma once

#include <string>

#include "framework/dialog.h"

class StationSettings;

// "General Setup" (dialog 140): the own call sign and the options. It edits
// copies; the caller applies them on OK.
class CGeneralSetupDlg : public CDialog {
 public:
  static constexpr int kComPorts = 4;

  CGeneralSetupDlg();

  // Copies the eleven values from the settings.
  void LoadFrom(const StationSettings& settings);

  std::string m_callSign;
  int m_pttPort = -1;  // 0 none, 1..4 COM1..COM4
  int m_slashZero = 0;
  int m_clockAdjust = 0;
  int m_lowerSideband = 0;
  int m_mlDetector = 1;
  int m_echoTransmitText = 0;
  int m_localTime = 0;
  int m_noFrequencyToDxbase = 0;
  int m_default599 = 0;
  int m_clearAfterLog = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Enables the radio button of each serial port that exists and is free.
  void ProbeComPorts();
  void OnClockSpin(int positionChange);
};
