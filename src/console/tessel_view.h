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

 private:
  CMainFrame* Frame() const;
  void FocusPane(HWND pane);
};
