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
  // The rows in the order they take a change of the splitter's height: the
  // first takes all that is added and gives up first what is taken away,
  // down to its minimum, then the next. By default the last row first.
  void SetResizeOrder(std::vector<int> rows) { m_resizeOrder = std::move(rows); }
  bool HasResizeOrder() const { return !m_resizeOrder.empty(); }
  // Every row's ideal height becomes its height as laid out now.
  void KeepCurrentHeights();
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
  std::vector<int> m_resizeOrder;
  int m_dragBar = -1;
  int m_barHeight = kBarHeight;
};
