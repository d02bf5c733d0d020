#pragma once

#include <windows.h>

#include <string>

// What the panes ask of the console below them: the program's hot keys typed
// in a pane, and the engine's frequency reports that reach a pane's window.
class PaneConsole {
 public:
  // Esc, numeric-pad plus and F1..F12.
  virtual void HotKey(UINT virtualKey) = 0;
  // A frequency report for the "Freq. Khz." field.
  virtual void ShowFrequency(const std::string& text) = 0;

 protected:
  ~PaneConsole() = default;
};
