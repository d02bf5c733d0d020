// Settings, "Call Colours...": the colours of dupes and of calls worked before
// in the receive pane, chosen in two colour dialogs and kept in the registry
// beside the worked-before log.
#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

#include "document/tessel_doc.h"
#include "framework/app.h"
#include "panes/receive_pane.h"
#include "resource.h"
#include "shell/colour_text.h"
#include "shell/main_frame.h"

namespace {

constexpr char kDupeTitle[] = "Call Colours: Dupe";
constexpr char kWorkedTitle[] = "Call Colours: Worked Before";

RgbColour RgbOf(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

COLORREF ColourRefOf(RgbColour colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

COLORREF StoredColour(const char* entry, COLORREF fallback) {
  const std::optional<RgbColour> stored =
      ColourFromText(AfxGetApp()->GetProfileString(CMainFrame::kSettingsSection, entry));
  return stored ? ColourRefOf(*stored) : fallback;
}

// Gives the colour dialog its title (lCustData) when it opens.
UINT_PTR CALLBACK TitleHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* choose = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    SetWindowTextA(dialog, reinterpret_cast<const char*>(choose->lCustData));
  }
  return 0;
}

bool ChooseCallColour(HWND owner, const char* title, COLORREF& colour) {
  static COLORREF customColours[16] = {};
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.rgbResult = colour;
  dialog.lpCustColors = customColours;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  dialog.lpfnHook = TitleHook;
  dialog.lCustData = reinterpret_cast<LPARAM>(title);
  if (!ChooseColorA(&dialog)) return false;
  colour = dialog.rgbResult;
  return true;
}

}  // namespace

void CMainFrame::ApplyCallColours() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pRcvEdit) return;
  document->m_pRcvEdit->SetCallColours(StoredColour(kDupeCallColourEntry, CRcvEdit::kDefaultDupeColour),
                                       StoredColour(kWorkedCallColourEntry, CRcvEdit::kDefaultWorkedColour));
}

void CMainFrame::OnCallColours() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pRcvEdit) return;
  COLORREF dupe = document->m_pRcvEdit->DupeColour();
  COLORREF worked = document->m_pRcvEdit->WorkedColour();
  // Both or neither: a cancelled second dialog keeps the first colour too.
  if (!ChooseCallColour(m_hWnd, kDupeTitle, dupe) || !ChooseCallColour(m_hWnd, kWorkedTitle, worked)) return;
  AfxGetApp()->WriteProfileString(kSettingsSection, kDupeCallColourEntry, ColourText(RgbOf(dupe)));
  AfxGetApp()->WriteProfileString(kSettingsSection, kWorkedCallColourEntry, ColourText(RgbOf(worked)));
  document->m_pRcvEdit->SetCallColours(dupe, worked);
}
