#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Expansion of a macro text before it goes into the transmit pane: the
// keywords, the log and clear actions, and the one file include.
namespace macro {

// Include files larger than this are refused.
inline constexpr std::size_t kIncludeLimit = 2000;

// The texts the keywords stand for, as they are when the macro is sent.
struct QsoTexts {
  std::string callSign;   // own call sign
  std::string theirCall;
  std::string theirName;
  std::string rsts;       // report sent
  std::string rstr;       // report received
};

enum class IncludeStatus { kRead, kCantOpen, kTooLong, kShortRead };

struct IncludeFile {
  IncludeStatus status = IncludeStatus::kCantOpen;
  std::string content;  // the file's bytes up to its first zero byte
};

// Reads an include file; relative names are taken from the current directory.
IncludeFile ReadIncludeFile(const std::string& name);

// The operator's message for a failed include, or "" for kRead.
std::string IncludeMessage(const std::string& name, IncludeStatus status);

// What the expansion asks of the program.
class MacroActions {
 public:
  virtual ~MacroActions() = default;
  // Runs Log QSO; true when the contact was logged.
  virtual bool LogQso() = 0;
  virtual void ClearQsoInfo() = 0;
  virtual IncludeFile ReadInclude(const std::string& name) = 0;
  // A message box with an OK button only.
  virtual void ShowMessage(const std::string& text) = 0;
  // The contest serial number the contact sends ("012"), given to it now if
  // it has none; nothing outside a contest, where 'nr' is plain text.
  virtual std::optional<std::string> SerialNumber() { return std::nullopt; }
};

struct ExpandedMacro {
  std::string text;
  // 'start' or a leading backslash: the caller sets the start request only
  // once the text is in the pane, so a transmission never starts before it.
  bool startRequest = false;
};

// Expands `macro`. Keywords and the include name count only where the stored
// macro text has them: field texts and file content go in as they stand.
// Log QSO runs at most once however many log keywords the macro holds; the
// clear keywords clear once, and only when the macro logs nothing or the
// contact was logged.
ExpandedMacro ExpandMacro(const std::string& macro, const QsoTexts& texts, MacroActions& actions);

// Whether the macro puts the operator's own call sign on the air ('mycall' or %m).
bool SendsOwnCall(const std::string& macro);
// The first status pane's words when a macro would send the placeholder call sign.
inline constexpr char kSetCallSignNotice[] = "Set your call sign in General Setup";

}  // namespace macro
