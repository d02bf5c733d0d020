#include "shell/window_pos_record.h"

#include <cstdio>

int ReachableShowCommand(int stored) {
  const bool shows = stored == kShowNormal || stored == kShowMinimised || stored == kShowMaximised;
  return shows ? stored : kShowNormal;
}

std::optional<WindowPosRecord> ParseWindowPos(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int flags = 0;
  WindowPosRecord r;
  const int fields = std::sscanf(text.c_str(), "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", &flags, &r.showCommand,
                                 &r.minX, &r.minY, &r.maxX, &r.maxY, &r.left, &r.top, &r.right, &r.bottom,
                                 &r.rowHeights[0], &r.rowHeights[1], &r.rowHeights[2]);
  if (fields != 13) return std::nullopt;
  const auto bits = static_cast<unsigned>(flags);
  r.stayOnTop = (bits & WindowPosRecord::kStayOnTopBit) != 0;
  r.flags = bits & ~WindowPosRecord::kStayOnTopBit;
  return r;
}

std::string FormatWindowPos(const WindowPosRecord& r) {
  const unsigned flags = r.stayOnTop ? (r.flags | WindowPosRecord::kStayOnTopBit)
                                     : (r.flags & ~WindowPosRecord::kStayOnTopBit);
  char text[13 * 12 + 1] = {};
  std::snprintf(text, sizeof text, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", static_cast<int>(flags), r.showCommand,
                r.minX, r.minY, r.maxX, r.maxY, r.left, r.top, r.right, r.bottom, r.rowHeights[0], r.rowHeights[1],
                r.rowHeights[2]);
  return text;
}
