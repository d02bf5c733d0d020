#pragma once

#include "framework/app.h"

// KORVEN's application object: single instance, platform set-up, the document template.
class CTesselApp : public CWinApp {
 public:
  static constexpr char kCompanyKey[] = "QUILLON Software";
  static constexpr char kHelpFileName[] = "MMTTY Help v166G.pdf";

  CTesselApp();
  bool InitInstance() override;
  // The engine's reports that the program ignores (its levels, ten a second)
  // change nothing the bars show.
  bool IsIdleMessage(const MSG& msg) const override;
  // Registers the single-document template: document, main frame, console view.
  void RegisterDocTemplate();

  void OnAppAbout();
  void OnMmttyHelp();
  void OnHotKeys();
};
