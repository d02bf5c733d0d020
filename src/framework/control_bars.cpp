#include "framework/control_bars.h"

#include "framework/frame_wnd.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/resource_strings.h"

namespace {
constexpr int kPaneMargin = 8;  // room for the pane's borders around its text
}  // namespace

bool CStatusBar::Create(HWND parent, UINT id) {
  HWND hwnd = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AppInstance(), nullptr);
  return hwnd && SubclassWindow(hwnd);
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

int CStatusBar::TextWidth(const std::string& text) const {
  HDC dc = GetDC(m_hWnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  return size.cx;
}

void CStatusBar::UpdateParts() {
  if (m_panes.empty()) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  int fixed = 0;
  for (const Pane& pane : m_panes) {
    if (!(pane.style & kStretch)) fixed += pane.width + kPaneMargin;
  }
  const int stretch = std::max(0, static_cast<int>(client.right) - fixed - GetSystemMetrics(SM_CXVSCROLL));
  std::vector<int> edges;
  int right = 0;
  for (const Pane& pane : m_panes) {
    right += (pane.style & kStretch) ? stretch : pane.width + kPaneMargin;
    edges.push_back(right);
  }
  SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const WPARAM border = (m_panes[i].style & kNoBorders) ? SBT_NOBORDERS : 0;
    SendMessageA(m_hWnd, SB_SETTEXTA, i | border, reinterpret_cast<LPARAM>(m_panes[i].text.c_str()));
  }
}

bool CToolBar::Create(HWND parent, UINT id, UINT bitmapId, const std::vector<UINT>& commands) {
  // Created hidden: the bar state decides whether it shows.
  HWND hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0,
                              0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AppInstance(),
                              nullptr);
  if (!hwnd || !SubclassWindow(hwnd)) return false;
  SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
  int images = 0;
  std::vector<TBBUTTON> buttons;
  for (UINT command : commands) {
    TBBUTTON button{};
    if (command == 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.iBitmap = images++;
      button.idCommand = static_cast<int>(command);
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(button);
  }
  TBADDBITMAP bitmap{AppInstance(), bitmapId};
  if (SendMessageA(hwnd, TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap)) < 0)
    return false;
  return SendMessageA(hwnd, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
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
