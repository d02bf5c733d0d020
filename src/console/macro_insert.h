#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "console/macro_expansion.h"

class CTesselDoc;

// The program's side of a macro's expansion: Log QSO and Clear QSO Info as
// the console runs them, include files from the current directory, and the
// include messages as message boxes over `owner`.
class ConsoleMacroActions : public macro::MacroActions {
 public:
  ConsoleMacroActions(HWND owner, std::function<bool()> logQso, std::function<void()> clearQsoInfo,
                      std::function<std::optional<std::string>()> serialNumber = {})
      : m_owner(owner),
        m_logQso(std::move(logQso)),
        m_clearQsoInfo(std::move(clearQsoInfo)),
        m_serialNumber(std::move(serialNumber)) {}

  bool LogQso() override;
  void ClearQsoInfo() override;
  macro::IncludeFile ReadInclude(const std::string& name) override;
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> SerialNumber() override;

 private:
  HWND m_owner;
  std::function<bool()> m_logQso;
  std::function<void()> m_clearQsoInfo;
  std::function<std::optional<std::string>()> m_serialNumber;
};

// Expands `macroText` and appends it to the transmit pane at the length the
// pane had when the macro was sent, caret after it, modified mark cleared.
// Only then is a start request set, so Xmit never runs before the text is in
// the pane (a Log QSO message box runs the status timer meanwhile).
void InsertMacro(CTesselDoc& document, const std::string& macroText, macro::MacroActions& actions);
