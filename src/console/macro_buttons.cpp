// The console's macro buttons: the current set's captions, sending a macro,
// editing one, and the set navigation.
#include "console/macro_insert.h"
#include "console/macro_sets.h"
#include "console/macro_setup_dlg.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "resource.h"

void CTesselView::RegisterMacroCommands() {
  m_commands.On(IDC_MACRO_SET_DOWN, [this] { PreviousMacroSet(); });
  m_commands.On(IDC_MACRO_SET_HOME, [this] { FirstMacroSet(); });
  m_commands.On(IDC_MACRO_SET_UP, [this] { NextMacroSet(); });
}

StationSettings& CTesselView::Settings() const {
  return *Document()->m_pSettings;
}

void CTesselView::ShowStoredMacroSet() {
  // One back and one forward: the stored set, or the first for a set the file cannot have.
  Settings().currentMacroSet = macro::NextSet(macro::PreviousSet(Settings().currentMacroSet));
  RefreshMacroSet();
}

void CTesselView::PreviousMacroSet() {
  Settings().currentMacroSet = macro::PreviousSet(Settings().currentMacroSet);
  RefreshMacroSet();
}

void CTesselView::FirstMacroSet() {
  Settings().currentMacroSet = 0;
  RefreshMacroSet();
}

void CTesselView::NextMacroSet() {
  Settings().currentMacroSet = macro::NextSet(Settings().currentMacroSet);
  RefreshMacroSet();
}

void CTesselView::RefreshMacroSet() {
  const int set = Settings().currentMacroSet;
  SetDlgItemTextA(m_hWnd, IDC_MACRO_SET_LABEL, macro::SetLabel(set).c_str());
  for (int k = 0; k < macro::kButtons; ++k) ShowMacroCaption(k);
}

void CTesselView::ShowMacroCaption(int k) {
  const std::string& title = Settings().macroTitles[static_cast<size_t>(macro::MacroIndex(Settings().currentMacroSet, k))];
  SetDlgItemTextA(m_hWnd, static_cast<int>(kMacroButtonIds[k]), macro::ButtonCaption(k, title).c_str());
}

void CTesselView::SendMacro(int k) {
  if (k < 0 || k >= macro::kButtons) return;
  CTesselDoc& document = *Document();
  const std::string text = Settings().macroTexts[static_cast<size_t>(macro::MacroIndex(Settings().currentMacroSet, k))];
  // The placeholder call sign never goes on the air.
  if (Settings().callSign == StationSettings::kDefaultCallSign && macro::SendsOwnCall(text)) {
    m_host.ShowNotice(macro::kSetCallSignNotice, kSetCallSignNoticeMs);
    return;
  }
  ConsoleMacroActions actions(OwnerWindow(), [this] { return LogQso(); }, [this] { ClearQsoInfo(); },
                              [this] { return SerialForMacro(); });
  InsertMacro(document, text, actions);
}

void CTesselView::EditMacro(int k) {
  if (k < 0 || k >= macro::kButtons) return;
  StationSettings& settings = Settings();
  const int set = settings.currentMacroSet;
  const auto index = static_cast<size_t>(macro::MacroIndex(set, k));
  CMacroSetupDlg dialog(set, k, settings.macroTitles[index], settings.macroTexts[index]);
  HWND owner = OwnerWindow();
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (dialog.DoModal(owner) == IDOK) {
    settings.macroTexts[index] = dialog.m_text;
    settings.macroTitles[index] = dialog.m_title;
    ShowMacroCaption(k);
    RefreshPskControls();  // the form shows its stored values again
  }
  // Back to the window's own choice, which may be Stay On Top.
  m_host.ApplyStayOnTop();
}

