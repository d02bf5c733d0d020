// The toolbar's tool tips and its fly-by prompts in the status bar: both come
// from the string-table entry of the button's command, "prompt\ntip".
#include "shell/main_frame.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "framework/resource_strings.h"

namespace {
// Up to the line break: the prompt; after it: the tip.
std::string PromptPart(const std::string& entry) {
  return entry.substr(0, entry.find('\n'));
}

std::string TipPart(const std::string& entry) {
  const size_t lineBreak = entry.find('\n');
  return lineBreak == std::string::npos ? std::string() : entry.substr(lineBreak + 1);
}

template <typename Text>
void CopyTip(const std::string& tip, Text& target) {
  const size_t length = std::min(tip.size(), sizeof target - 1);
  std::memcpy(target, tip.data(), length);
  target[length] = '\0';
}
}  // namespace

bool CMainFrame::OnToolBarNotify(const NMHDR& header) {
  if (!m_toolBar.m_hWnd) return false;
  HWND toolTips = reinterpret_cast<HWND>(SendMessageA(m_toolBar.m_hWnd, TB_GETTOOLTIPS, 0, 0));
  const bool fromToolBar = header.hwndFrom == m_toolBar.m_hWnd || header.hwndFrom == toolTips;
  if (header.code == TTN_GETDISPINFOA && fromToolBar) {
    auto& info = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
    CopyTip(TipPart(LoadResString(static_cast<UINT>(header.idFrom))), info.szText);
    info.lpszText = info.szText;
    return true;
  }
  if (header.code == TBN_HOTITEMCHANGE && header.hwndFrom == m_toolBar.m_hWnd) {
    const auto& change = reinterpret_cast<const NMTBHOTITEM&>(header);
    if (change.dwFlags & HICF_LEAVING) {
      OnToolBarLeft();
    } else {
      m_toolBarPrompt = true;
      m_statusBar.SetPaneText(0, PromptPart(LoadResString(static_cast<UINT>(change.idNew))));
    }
    return true;
  }
  return false;
}

void CMainFrame::OnToolBarLeft() {
  if (!m_toolBarPrompt) return;
  m_toolBarPrompt = false;
  m_statusBar.SetPaneText(0, " ");  // the next idle pass writes the state again
}
