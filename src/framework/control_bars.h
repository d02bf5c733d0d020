#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/window.h"

// The frame's status bar (comctl32): panes identified by ids, each with a
// width; a pane with the stretch style takes whatever the others leave.
class CStatusBar : public CWnd {
 public:
  static constexpr UINT kNoBorders = 0x0100;  // SBPS_NOBORDERS
  static constexpr UINT kStretch = 0x0800;    // SBPS_STRETCH

  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    std::string text;
  };

  bool Create(HWND parent, UINT id);
  // One pane per id, with the string-table entry of the id as its first text.
  bool SetIndicators(const UINT* ids, int count);
  int CommandToIndex(UINT id) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void SetPaneText(int index, const std::string& text);
  std::string GetPaneText(int index) const;
  int PaneCount() const { return static_cast<int>(m_panes.size()); }
  // The width `text` takes in the bar's font.
  int TextWidth(const std::string& text) const;
  // Re-applies the pane edges to the control (after a size change).
  void UpdateParts();

 private:
  std::vector<Pane> m_panes;
};

// The frame's toolbar (comctl32) with buttons from a bitmap resource.
class CFrameWnd;

class CToolBar : public CWnd {
 public:
  // `commands` lists the button command ids in order, 0 for a separator.
  bool Create(HWND parent, UINT id, UINT bitmapId, const std::vector<UINT>& commands);
  // Enables each button as its command's handler and update handler say,
  // the same way the frame's menu items follow them.
  void UpdateButtons(CFrameWnd& frame);
};
