#include "framework/form_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/display_scale.h"
#include "framework/frame_wnd.h"
#include "framework/window_dpi.h"

namespace {
constexpr int kLineStep = 16;  // pixels at 96 dots per inch per scroll-bar arrow click
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The width and height of a dialog template, in dialog units.
bool TemplateUnits(UINT templateId, SIZE& units) {
  HRSRC found = FindResourceA(AppInstance(), MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));  // RT_DIALOG
  HGLOBAL loaded = found ? LoadResource(AppInstance(), found) : nullptr;
  const auto* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
  if (!bytes || SizeofResource(AppInstance(), found) < 26) return false;
  std::uint16_t version = 0, signature = 0;
  std::memcpy(&version, bytes, sizeof version);
  std::memcpy(&signature, bytes + 2, sizeof signature);
  // An extended template starts with version 1 and 0xFFFF; its size follows
  // help id, styles, item count and position.
  const size_t offset = version == 1 && signature == 0xFFFF ? 22 : 14;
  std::int16_t cx = 0, cy = 0;
  std::memcpy(&cx, bytes + offset, sizeof cx);
  std::memcpy(&cy, bytes + offset + 2, sizeof cy);
  units = SIZE{cx, cy};
  return true;
}
}  // namespace

bool CFormView::Create(HWND parent, UINT id, CDocument* document, const RECT& rect) {
  m_pDocument = document;
  HWND hwnd = CreateDialogParamA(AppInstance(), MAKEINTRESOURCEA(m_templateId), parent, AttachingDialogProc,
                                 reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
  if (!hwnd || m_hWnd != hwnd) return false;
  m_totalSize = MeasureTemplate();
  SetWindowLongPtrA(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
  SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOW);
  return true;
}

SIZE CFormView::MeasureTemplate() const {
  SIZE units{};
  RECT pixels{};
  if (TemplateUnits(m_templateId, units)) {
    pixels = RECT{0, 0, units.cx, units.cy};
    MapDialogRect(m_hWnd, &pixels);
  } else {
    GetWindowRect(m_hWnd, &pixels);
  }
  return SIZE{pixels.right - pixels.left, pixels.bottom - pixels.top};
}

bool CFormView::PreTranslateMessage(MSG& msg) {
  // The frame's accelerators come first, or the dialog keys would swallow them.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->TranslateAccelerators(msg)) return true;
  // A plain character goes to the focused control: only Alt+letter picks a
  // control by its mnemonic, so typing never presses a button.
  if (msg.message == WM_CHAR) return false;
  HWND focusBefore = GetFocus();
  if (!IsDialogMessageA(m_hWnd, &msg)) return false;
  // A control the keyboard moved to (Tab, an arrow, a mnemonic) is scrolled into view.
  HWND focus = GetFocus();
  if (focus == focusBefore) return true;
  if (focus) ScrollIntoView(focus);
  return true;
}

SIZE CFormView::Page() const {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  return SIZE{client.right, client.bottom};
}

void CFormView::UpdateScrollBars() {
  if (m_updatingBars || !m_hWnd) return;
  m_updatingBars = true;
  RECT outer{};
  GetWindowRect(m_hWnd, &outer);
  const display_scale::ScrollBars bars = display_scale::FormScrollBars(
      {m_totalSize.cx, m_totalSize.cy}, {outer.right - outer.left, outer.bottom - outer.top},
      GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  ShowScrollBar(m_hWnd, SB_HORZ, bars.horizontal ? TRUE : FALSE);
  ShowScrollBar(m_hWnd, SB_VERT, bars.vertical ? TRUE : FALSE);
  m_horizontalBar = bars.horizontal;
  m_verticalBar = bars.vertical;
  const SIZE page = Page();
  const auto setBar = [this](int bar, bool shown, int extent, int pageSize, int position) {
    if (!shown) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = extent - 1;
    info.nPage = static_cast<UINT>(std::max(0, pageSize));
    info.nPos = position;
    SetScrollInfo(m_hWnd, bar, &info, TRUE);
  };
  const POINT position{bars.horizontal ? display_scale::ClampScrollPosition(m_scroll.x, m_totalSize.cx, page.cx) : 0,
                       bars.vertical ? display_scale::ClampScrollPosition(m_scroll.y, m_totalSize.cy, page.cy) : 0};
  setBar(SB_HORZ, bars.horizontal, m_totalSize.cx, page.cx, position.x);
  setBar(SB_VERT, bars.vertical, m_totalSize.cy, page.cy, position.y);
  ScrollTo(position);
  m_updatingBars = false;
}

void CFormView::OnScroll(int bar, WORD request) {
  const bool horizontal = bar == SB_HORZ;
  const SIZE page = Page();
  const int pageSize = horizontal ? page.cx : page.cy;
  const int extent = horizontal ? m_totalSize.cx : m_totalSize.cy;
  const int current = horizontal ? m_scroll.x : m_scroll.y;
  const int line = display_scale::Scale(kLineStep, WindowDpi(m_hWnd));
  int wanted = current;
  switch (request) {
    case SB_LINEUP: wanted -= line; break;
    case SB_LINEDOWN: wanted += line; break;
    case SB_PAGEUP: wanted -= pageSize; break;
    case SB_PAGEDOWN: wanted += pageSize; break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = extent; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(m_hWnd, bar, &info)) wanted = info.nTrackPos;
      break;
    }
    default: return;
  }
  wanted = display_scale::ClampScrollPosition(wanted, extent, pageSize);
  ScrollTo(horizontal ? POINT{wanted, m_scroll.y} : POINT{m_scroll.x, wanted});
}

void CFormView::ScrollTo(POINT position) {
  const int dx = m_scroll.x - position.x;
  const int dy = m_scroll.y - position.y;
  if (dx == 0 && dy == 0) return;
  m_scroll = position;
  ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  if (m_horizontalBar) SetScrollPos(m_hWnd, SB_HORZ, position.x, TRUE);
  if (m_verticalBar) SetScrollPos(m_hWnd, SB_VERT, position.y, TRUE);
}

void CFormView::ScrollIntoView(HWND control) {
  // A control's own child (the edit of a combo box) stands for the control.
  while (control && GetParent(control) != m_hWnd) control = GetParent(control);
  RECT rect{};
  if (!GetWindowRect(control, &rect)) return;
  MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  const SIZE page = Page();
  // In form coordinates, where the control sits whatever is scrolled.
  const POINT wanted{
      display_scale::ScrollToShow(m_scroll.x, page.cx, rect.left + m_scroll.x, rect.right + m_scroll.x),
      display_scale::ScrollToShow(m_scroll.y, page.cy, rect.top + m_scroll.y, rect.bottom + m_scroll.y)};
  ScrollTo(POINT{display_scale::ClampScrollPosition(wanted.x, m_totalSize.cx, page.cx),
                 display_scale::ClampScrollPosition(wanted.y, m_totalSize.cy, page.cy)});
}

LRESULT CFormView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if ((LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && lParam == 0) {
        return 0;  // Enter and Esc in a form do not close anything
      }
      // Whoever moved the focus to an edit (the keyboard or the program), it is shown whole.
      if (HIWORD(wParam) == EN_SETFOCUS && lParam != 0) ScrollIntoView(reinterpret_cast<HWND>(lParam));
      break;
    case WM_SIZE:
      UpdateScrollBars();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The form's own bars; a scroll-bar control among the form's controls names itself.
      if (lParam == 0 && (msg == WM_HSCROLL ? m_horizontalBar : m_verticalBar)) {
        OnScroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (m_verticalBar) {
        OnScroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
      }
      break;
    case kDpiChangedAfterParent:
      // The form's font follows the new scale; its size is measured again.
      m_totalSize = MeasureTemplate();
      UpdateScrollBars();
      break;
    default:
      break;
  }
  return CView::WindowProc(msg, wParam, lParam);
}
