#pragma once

#include <windows.h>
#include <commctrl.h>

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
  // The room around each pane's text follows the display's scale; the panes'
  // widths move from the old scale to the new.
  void SetDpi(int dpi);
  int PaneMargin() const { return m_paneMargin; }

  static constexpr int kPaneMargin = 8;  // at 96 dots per inch: the pane's borders around its text

 private:
  std::vector<Pane> m_panes;
  int m_dpi = 96;
  int m_paneMargin = kPaneMargin;
};

// The frame's toolbar (comctl32) with buttons from a bitmap resource.
class CFrameWnd;

class CToolBar : public CWnd {
 public:
  static constexpr int kImageWidth = 16;   // at 96 dots per inch, as drawn in the bitmap
  static constexpr int kImageHeight = 15;

  ~CToolBar() override;
  // `commands` lists the button command ids in order, 0 for a separator.
  bool Create(HWND parent, UINT id, UINT bitmapId, const std::vector<UINT>& commands);
  // Enables each button as its command's handler and update handler say,
  // the same way the frame's menu items follow them.
  void UpdateButtons(CFrameWnd& frame);
  // Draws the button images at the display's scale.
  bool SetDpi(int dpi);
  SIZE ImageSize() const { return m_imageSize; }

 private:
  UINT m_bitmapId = 0;
  int m_imageCount = 0;
  HIMAGELIST m_images = nullptr;
  SIZE m_imageSize{kImageWidth, kImageHeight};
};
