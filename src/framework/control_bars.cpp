#include "framework/control_bars.h"

#include "framework/frame_wnd.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/display_scale.h"
#include "framework/resource_strings.h"
#include "framework/window_dpi.h"

bool CStatusBar::Create(HWND parent, UINT id) {
  HWND hwnd = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AppInstance(), nullptr);
  if (!hwnd || !SubclassWindow(hwnd)) return false;
  m_dpi = WindowDpi(hwnd);
  m_paneMargin = display_scale::Scale(kPaneMargin, m_dpi);
  return true;
}

void CStatusBar::SetDpi(int dpi) {
  if (dpi == m_dpi) return;
  for (Pane& pane : m_panes) pane.width = MulDiv(pane.width, dpi, m_dpi);
  m_dpi = dpi;
  m_paneMargin = display_scale::Scale(kPaneMargin, dpi);
  UpdateParts();
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    Pane pane;
    pane.id = ids[i];
    pane.text = LoadResString(ids[i]);
    pane.width = TextWidth(pane.text);
    pane.style = i == 0 ? kNoBorders | kStretch : 0;
    m_panes.push_back(pane);
  }
  UpdateParts();
  for (int i = 0; i < count; ++i) SetPaneText(i, m_panes[static_cast<size_t>(i)].text);
  return true;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  const Pane& pane = m_panes.at(static_cast<size_t>(index));
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  Pane& pane = m_panes.at(static_cast<size_t>(index));
  if (pane.id == id && pane.style == style && pane.width == width) return;
  pane.id = id;
  pane.style = style;
  pane.width = width;
  UpdateParts();
}

void CStatusBar::SetPaneText(int index, const std::string& text) {
  if (index < 0 || index >= PaneCount()) return;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  pane.text = text;
  const WPARAM border = (pane.style & kNoBorders) ? SBT_NOBORDERS : 0;
  SendMessageA(m_hWnd, SB_SETTEXTA, static_cast<WPARAM>(index) | border, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= PaneCount()) return std::string();
  return m_panes[static_cast<size_t>(index)].text;
}

// Measured on a memory context with the bar's font: the clock pane is
// measured every second, and a window's context costs a round trip to the
// server under Wine.
int CStatusBar::TextWidth(const std::string& text) const {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size.cx;
}

void CStatusBar::UpdateParts() {
  if (m_panes.empty()) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  int fixed = 0;
  for (const Pane& pane : m_panes) {
    if (!(pane.style & kStretch)) fixed += pane.width + m_paneMargin;
  }
  const int stretch = std::max(0, static_cast<int>(client.right) - fixed - GetSystemMetrics(SM_CXVSCROLL));
  std::vector<int> edges;
  int right = 0;
  for (const Pane& pane : m_panes) {
    right += (pane.style & kStretch) ? stretch : pane.width + m_paneMargin;
    edges.push_back(right);
  }
  SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const WPARAM border = (m_panes[i].style & kNoBorders) ? SBT_NOBORDERS : 0;
    SendMessageA(m_hWnd, SB_SETTEXTA, i | border, reinterpret_cast<LPARAM>(m_panes[i].text.c_str()));
  }
}

CToolBar::~CToolBar() {
  if (m_images) ImageList_Destroy(m_images);
}

bool CToolBar::Create(HWND parent, UINT id, UINT bitmapId, const std::vector<UINT>& commands) {
  // Created hidden: the bar state decides whether it shows.
  HWND hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0,
                              0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AppInstance(),
                              nullptr);
  if (!hwnd || !SubclassWindow(hwnd)) return false;
  SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  m_bitmapId = bitmapId;
  m_imageCount = 0;
  std::vector<TBBUTTON> buttons;
  for (UINT command : commands) {
    TBBUTTON button{};
    if (command == 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.iBitmap = m_imageCount++;
      button.idCommand = static_cast<int>(command);
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(button);
  }
  if (!SetDpi(WindowDpi(hwnd))) return false;
  return SendMessageA(hwnd, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

bool CToolBar::SetDpi(int dpi) {
  // The bitmap's images drawn at the scale's size; its button-face grey shows
  // the button beneath.
  HBITMAP source = static_cast<HBITMAP>(
      LoadImageA(AppInstance(), MAKEINTRESOURCEA(m_bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!source) return false;
  const SIZE size{display_scale::Scale(kImageWidth, dpi), display_scale::Scale(kImageHeight, dpi)};
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP scaled = CreateCompatibleBitmap(screen, size.cx * m_imageCount, size.cy);
  HGDIOBJ oldFrom = SelectObject(from, source);
  HGDIOBJ oldTo = SelectObject(to, scaled);
  const COLORREF face = GetPixel(from, 0, 0);
  // Whole pixels, no blending: the grey around each image stays exactly grey.
  SetStretchBltMode(to, COLORONCOLOR);
  StretchBlt(to, 0, 0, size.cx * m_imageCount, size.cy, from, 0, 0, kImageWidth * m_imageCount, kImageHeight,
             SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  DeleteObject(source);
  HIMAGELIST images = ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, m_imageCount, 0);
  const bool added = images && ImageList_AddMasked(images, scaled, face) >= 0;
  DeleteObject(scaled);
  if (!added) {
    if (images) ImageList_Destroy(images);
    return false;
  }
  SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy));
  SendMessageA(m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  if (m_images) ImageList_Destroy(m_images);
  m_images = images;
  m_imageSize = size;
  SendMessageA(m_hWnd, TB_AUTOSIZE, 0, 0);
  return true;
}

void CToolBar::UpdateButtons(CFrameWnd& frame) {
  const auto count = static_cast<int>(SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button))) continue;
    if (button.fsStyle & BTNS_SEP) continue;
    const auto id = static_cast<UINT>(button.idCommand);
    CCmdUI ui(id);
    const bool enabled = frame.RouteCommand(id, &ui) && ui.m_enabled;
    const bool shown = SendMessageA(m_hWnd, TB_ISBUTTONENABLED, id, 0) != 0;
    if (enabled != shown) SendMessageA(m_hWnd, TB_ENABLEBUTTON, id, MAKELPARAM(enabled ? TRUE : FALSE, 0));
  }
}
