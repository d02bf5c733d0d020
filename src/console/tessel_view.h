#pragma once

#include <string>

#include "framework/view.h"

class CTesselDoc;
class CMainFrame;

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
};
