#pragma once

#include <functional>
#include <vector>

#include "framework/window.h"

class CDocument;
class CView;

// A static splitter: a fixed number of rows in one column, each holding a
// view, with bars between them that the operator drags.
class CSplitterWnd : public CWnd {
 public:
  bool CreateStatic(HWND parent, int rows, UINT id);
  bool CreateView(int row, CView* view, CDocument* document);
  CView* GetPane(int row) const { return m_rows.at(static_cast<size_t>(row)).view; }
  int RowCount() const { return static_cast<int>(m_rows.size()); }

  void SetRowInfo(int row, int idealHeight, int minHeight);
  // The row's current height as laid out.
  int GetRowHeight(int row) const { return m_rows.at(static_cast<size_t>(row)).height; }
  int GetRowIdeal(int row) const { return m_rows.at(static_cast<size_t>(row)).ideal; }
  int GetRowMinimum(int row) const { return m_rows.at(static_cast<size_t>(row)).minimum; }
  void RecalcLayout();

  // The bars between the rows follow the display's scale.
  void SetDpi(int dpi);
  int BarHeight() const { return m_barHeight; }

  static constexpr int kBarHeight = 6;  // at 96 dots per inch

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row {
    CView* view = nullptr;
    int ideal = 0;
    int minimum = 0;
    int height = 0;
  };
  int BarAt(int y) const;
  void OnMouseMove(int y);

  std::vector<Row> m_rows;
  int m_dragBar = -1;
  int m_barHeight = kBarHeight;
};
