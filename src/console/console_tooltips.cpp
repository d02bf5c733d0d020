// Tooltips of the macro buttons: the first 79 characters of the macro each
// button sends.
#include "console/console_values.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "framework/window.h"

// The tooltip window has no owner: a topmost popup owned by the main window
// would keep "Stay On Top" from lifting the main window above the others.
void CTesselView::CreateToolTips() {
  m_toolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, AppInstance(), nullptr);
  if (!m_toolTip) return;
  for (const UINT id : kMacroButtonIds) {
    HWND button = GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!button) continue;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

bool CTesselView::OnToolTipText(NMHDR* header) {
  if (!header || header->code != TTN_GETDISPINFOA) return false;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  // Only tools named by their window have a control id to look up.
  if (!(info->uFlags & TTF_IDISHWND)) return true;
  const int k = MacroIndexOf(static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))));
  const CTesselDoc* document = Document();
  if (k < 0 || !document || !document->m_pSettings) return true;
  const StationSettings& settings = *document->m_pSettings;
  const int set = settings.currentMacroSet;
  if (set < 0 || set >= StationSettings::kMacroSets) return true;
  m_toolTipText = console::MacroTooltip(settings.macroTexts[set * StationSettings::kMacrosPerSet + k]);
  info->lpszText = m_toolTipText.data();
  return true;
}
