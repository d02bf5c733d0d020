#pragma once

#include <cstdint>
#include <string>

// What the console asks of the main window that creates it.
class ConsoleHost {
 public:
  // Posts an engine code to the engine window.
  virtual void PostToEngine(std::uint32_t code, std::int32_t value) = 0;
  // The title: the program's name and version and the operator's call sign.
  virtual void UpdateTitle() = 0;
  // Puts the window above all non-topmost windows, or back among them, as
  // the operator chose.
  virtual void ApplyStayOnTop() = 0;
  // Shows `text` in the first status pane instead of the transmit state for
  // at most `durationMs` (less when the transmit state changes).
  virtual void ShowNotice(const std::string& text, unsigned durationMs) = 0;

 protected:
  ~ConsoleHost() = default;
};
