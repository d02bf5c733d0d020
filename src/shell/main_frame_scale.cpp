// The frame's sizes at the display's scale: the first-start window and a
// move to a monitor of another scale.
#include <algorithm>

#include "framework/window_dpi.h"
#include "shell/main_frame.h"

namespace {
constexpr int kFirstStartTextHeight = 200;  // at 96 dots per inch: the two text panes at the first start
}  // namespace

// The system's default rectangle, grown so that the whole console and some
// lines of each text pane show, as far as the work area allows. The default
// rows give the console a sixth of what the form leaves beside its own
// height, and the bars and panes below it come out of that sixth.
void CMainFrame::SizeForFirstStart(SIZE form) {
  RECT window{}, client{};
  GetWindowRect(m_hWnd, &window);
  GetClientRect(m_hWnd, &client);
  const RECT work = WorkAreaNear(window);
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  int below = 2 * m_splitter.BarHeight();
  for (const CWnd* bar : {static_cast<const CWnd*>(&m_toolBar), static_cast<const CWnd*>(&m_statusBar)}) {
    RECT barRect{};
    // The frame itself is not shown yet: the bar's own style says whether it will be.
    const bool shown = (GetWindowLongA(bar->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown && GetWindowRect(bar->m_hWnd, &barRect)) below += barRect.bottom - barRect.top;
  }
  if (form.cx + frameWidth > work.right - work.left) below += GetSystemMetrics(SM_CYHSCROLL);
  const int textPanes = std::max(display_scale::Scale(kFirstStartTextHeight, m_dpi), 6 * below);
  const display_scale::Size needed{form.cx + frameWidth, form.cy + textPanes + frameHeight};
  const display_scale::Rect fitted = display_scale::FirstStartRect(ScaleRect(window), needed, ScaleRect(work));
  SetWindowPos(m_hWnd, nullptr, fitted.left, fitted.top, fitted.Width(), fitted.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moving to a monitor of another scale: the suggested rectangle, and every
// size the frame gives in pixels at the new scale.
void CMainFrame::OnDpiChanged(int dpi, const RECT& suggested) {
  if (dpi <= 0 || dpi == m_dpi) return;
  const int oldDpi = m_dpi;
  m_dpi = dpi;
  m_splitter.SetDpi(dpi);
  for (int row = 0; row < kRowCount; ++row) {
    m_splitter.SetRowInfo(row, MulDiv(m_splitter.GetRowIdeal(row), dpi, oldDpi),
                          display_scale::Scale(kMinRowHeight, dpi));
  }
  m_statusBar.SetDpi(dpi);
  m_toolBar.SetDpi(dpi);
  SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RecalcLayout();
}

