#include "console/macro_insert.h"

#include "document/tessel_doc.h"
#include "framework/resource_strings.h"
#include "panes/rich_edit.h"

bool ConsoleMacroActions::LogQso() {
  return m_logQso && m_logQso();
}

void ConsoleMacroActions::ClearQsoInfo() {
  if (m_clearQsoInfo) m_clearQsoInfo();
}

macro::IncludeFile ConsoleMacroActions::ReadInclude(const std::string& name) {
  return macro::ReadIncludeFile(name);
}

void ConsoleMacroActions::ShowMessage(const std::string& text) {
  MessageBoxA(m_owner, text.c_str(), AppTitle().c_str(), MB_OK);
}

std::optional<std::string> ConsoleMacroActions::SerialNumber() {
  return m_serialNumber ? m_serialNumber() : std::nullopt;
}

void InsertMacro(CTesselDoc& document, const std::string& macroText, macro::MacroActions& actions) {
  HWND pane = document.m_hXmitWnd;
  if (!pane) return;
  const LONG insertAt = richedit::TextLength(pane);
  SetFocus(pane);

  const macro::QsoTexts texts{document.m_pSettings->callSign, document.m_fieldTexts[CTesselDoc::kCall],
                              document.m_fieldTexts[CTesselDoc::kName], document.m_fieldTexts[CTesselDoc::kRsts],
                              document.m_fieldTexts[CTesselDoc::kRstr]};
  const macro::ExpandedMacro expanded = macro::ExpandMacro(macroText, texts, actions);

  // The pane may have lost sent text while a message box was open.
  const LONG length = richedit::TextLength(pane);
  const LONG at = insertAt < length ? insertAt : length;
  richedit::Select(pane, at, at);
  richedit::ReplaceSelection(pane, expanded.text);
  const CHARRANGE caret = richedit::Selection(pane);
  richedit::Select(pane, caret.cpMax, caret.cpMax);
  SendMessageA(pane, EM_SETMODIFY, FALSE, 0);

  if (expanded.startRequest) document.m_startRequest = 1;
}
