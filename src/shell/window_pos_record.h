#pragma once

#include <array>
#include <optional>
#include <string>

// The main window's placement, row heights and stay-on-top flag as kept in
// the registry value "WindowPos": thirteen integers joined by colons.
struct WindowPosRecord {
  static constexpr unsigned kStayOnTopBit = 0x8000;

  unsigned flags = 0;  // placement flags, without the stay-on-top bit
  int showCommand = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::array<int, 3> rowHeights{};
  bool stayOnTop = false;
};

// Show commands of a placement (the Windows SW_ values).
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimised = 2;
inline constexpr int kShowMaximised = 3;

// The show command a stored placement starts the window with: normal,
// minimised and maximised are kept; anything else (0 would hide the window
// out of the operator's reach) starts it normal.
int ReachableShowCommand(int stored);

// Reads a value; none unless all thirteen fields convert ("%i" each, so hex and octal too).
std::optional<WindowPosRecord> ParseWindowPos(const std::string& text);
std::string FormatWindowPos(const WindowPosRecord& record);
