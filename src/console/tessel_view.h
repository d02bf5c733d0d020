#pragma once

#include <string>

#include "framework/view.h"

class CTesselDoc;
class CMainFrame;
class StationSettings;

// The console form (dialog 101) at the bottom of the main window: QSO fields,
// transmit/receive buttons, macros and the engine window buttons.
class CTesselView : public CFormView {
 public:
  CTesselView();
  void OnInitialUpdate() override;

  // Start transmitting, return to receive, stop the engine's transmission at once.
  void Xmit();
  void Rcve();
  void AbortNow();
  // A frequency report from the engine for the "Freq. Khz." field.
  void ShowFrequency(const std::string& text);

  CTesselDoc* Document() const;

  // Macros: send or edit macro k (0..11) of the current set; the set navigation.
  void SendMacro(int k);
  void EditMacro(int k);
  void PreviousMacroSet();
  void FirstMacroSet();
  void NextMacroSet();
  // The set label and the twelve captions of the current set.
  void RefreshMacroSet();

  // General Setup's changes: the hidden QPSK button's text, and a new clock
  // adjust, stored while the signal thread is stopped.
  void SetQpskCaption(bool lowerSideband);
  void RestartSignalThread(int clockAdjust);

  static constexpr UINT_PTR kStatusTimer = 1;
  static constexpr UINT kStatusTimerMs = 500;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Every 500 ms: starts a transmission a macro asked for; its ticks also
  // keep the status bar's clock current.
  void OnStatusTimer();

 private:
  CMainFrame* Frame() const;
  void FocusPane(HWND pane);
  StationSettings& Settings() const;
  void RegisterMacroCommands();
  void ShowStoredMacroSet();
  void ShowMacroCaption(int k);
  void OnContextMenu(HWND target);
  // What a macro's log and clear keywords run.
  void LogQsoFromMacro();
  void ClearQsoFromMacro();
};
