#include "framework/splitter_wnd.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/display_scale.h"
#include "framework/view.h"
#include "framework/window_dpi.h"
#include "resource.h"

namespace {
constexpr char kSplitterClass[] = "KorvenSplitter";
}  // namespace

bool CSplitterWnd::CreateStatic(HWND parent, int rows, UINT id) {
  m_rows.assign(static_cast<size_t>(rows), Row{});
  const char* cls = RegisterWindowClass(kSplitterClass, 0, nullptr, LoadCursor(nullptr, IDC_SIZENS),
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RECT rect{};
  GetClientRect(parent, &rect);
  if (!cls || !CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id)) return false;
  SetDpi(WindowDpi(m_hWnd));
  return true;
}

void CSplitterWnd::SetDpi(int dpi) {
  m_barHeight = display_scale::Scale(kBarHeight, dpi);
}

bool CSplitterWnd::CreateView(int row, CView* view, CDocument* document) {
  const RECT empty{0, 0, 0, 0};
  if (!view->Create(m_hWnd, ID_PANE_FIRST + static_cast<UINT>(row), document, empty)) {
    delete view;
    return false;
  }
  m_rows.at(static_cast<size_t>(row)).view = view;
  return true;
}

void CSplitterWnd::SetRowInfo(int row, int idealHeight, int minHeight) {
  Row& r = m_rows.at(static_cast<size_t>(row));
  r.ideal = idealHeight;
  r.minimum = minHeight;
}

void CSplitterWnd::KeepCurrentHeights() {
  for (Row& r : m_rows) r.ideal = r.height;
}

void CSplitterWnd::RecalcLayout() {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const int rows = RowCount();
  if (rows == 0) return;
  std::vector<int> order = m_resizeOrder;
  if (order.size() != static_cast<size_t>(rows)) {
    order.clear();
    for (int i = rows - 1; i >= 0; --i) order.push_back(i);
  }
  // Every row takes its ideal height but the first of the resize order,
  // which takes the rest; short of room, the rows give up height in that
  // order down to their minimums. No row is ever laid out below its minimum,
  // even when the rows then reach past the bottom.
  int remaining = client.bottom - m_barHeight * (rows - 1);
  for (int i = 0; i < rows; ++i) {
    Row& r = m_rows[static_cast<size_t>(i)];
    r.height = i == order.front() ? 0 : std::max(r.minimum, r.ideal);
    remaining -= r.height;
  }
  Row& first = m_rows[static_cast<size_t>(order.front())];
  first.height = std::max(first.minimum, remaining);
  int shortfall = first.height - remaining;
  for (size_t k = 1; k < order.size() && shortfall > 0; ++k) {
    Row& r = m_rows[static_cast<size_t>(order[k])];
    const int given = std::min(shortfall, r.height - r.minimum);
    r.height -= given;
    shortfall -= given;
  }
  HDWP positions = BeginDeferWindowPos(rows);
  int y = 0;
  for (const Row& r : m_rows) {
    if (r.view && r.view->m_hWnd && positions) {
      positions = DeferWindowPos(positions, r.view->m_hWnd, nullptr, 0, y, client.right, r.height,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    y += r.height + m_barHeight;
  }
  if (positions) EndDeferWindowPos(positions);
}

int CSplitterWnd::BarAt(int y) const {
  int bottom = 0;
  for (int i = 0; i + 1 < RowCount(); ++i) {
    bottom += m_rows[static_cast<size_t>(i)].height;
    if (y >= bottom && y < bottom + m_barHeight) return i;
    bottom += m_barHeight;
  }
  return -1;
}

void CSplitterWnd::OnMouseMove(int y) {
  if (m_dragBar < 0) return;
  int top = 0;
  for (int i = 0; i < m_dragBar; ++i) top += m_rows[static_cast<size_t>(i)].height + m_barHeight;
  Row& above = m_rows[static_cast<size_t>(m_dragBar)];
  Row& below = m_rows[static_cast<size_t>(m_dragBar + 1)];
  const int pairHeight = above.height + below.height;
  const int wanted = std::clamp(y - top, above.minimum, std::max(above.minimum, pairHeight - below.minimum));
  above.ideal = wanted;
  below.ideal = pairHeight - wanted;
  RecalcLayout();
}

LRESULT CSplitterWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_LBUTTONDOWN:
      m_dragBar = BarAt(GET_Y_LPARAM(lParam));
      if (m_dragBar >= 0) SetCapture(m_hWnd);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (m_dragBar >= 0 && GetCapture() == m_hWnd) ReleaseCapture();
      m_dragBar = -1;
      return 0;
    case WM_COMMAND:
      // Notifications from the views travel on to the frame.
      return SendMessageA(GetParent(m_hWnd), msg, wParam, lParam);
    default:
      break;
  }
  return Default(msg, wParam, lParam);
}
