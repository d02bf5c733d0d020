// The console's hot keys and its key table, applied to every key-down that
// passes through the form before dispatch.
#include "console/check_partial_box.h"
#include "console/tessel_view.h"
#include "capture/qso_field_edit.h"
#include "document/tessel_doc.h"

namespace {
constexpr int kZoomStep = 1;
}  // namespace

void CTesselView::HotKey(UINT virtualKey) {
  if (virtualKey == VK_ESCAPE) {
    AbortNow();
  } else if (virtualKey == VK_ADD) {
    if (Document()->m_transmitState == 0) {
      Xmit();
    } else {
      Rcve();
    }
  } else if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
    RunMacro(static_cast<int>(virtualKey - VK_F1), false);
  }
}

bool CTesselView::QsoFieldHasFocus() const {
  HWND focus = GetFocus();
  for (const CQsoFieldEdit* field : Document()->m_pFields) {
    if (field && field->m_hWnd == focus) return true;
  }
  return false;
}

bool CTesselView::PreTranslateMessage(MSG& msg) {
  if (m_checkPartial && m_checkPartial->PreTranslateKey(msg)) return true;
  if (PreTranslateConsoleKey(msg)) return true;
  return CFormView::PreTranslateMessage(msg);
}

bool CTesselView::PreTranslateConsoleKey(MSG& msg) {
  // F10 without Alt comes as a system key: here it is a function key like the
  // others, and its release would otherwise open the menu bar.
  constexpr LPARAM kAltDown = LPARAM{1} << 29;
  if (msg.wParam == VK_F10 && (msg.lParam & kAltDown) == 0) {
    if (msg.message == WM_SYSKEYDOWN) msg.message = WM_KEYDOWN;
    if (msg.message == WM_SYSKEYUP) return true;
  }
  if (msg.message != WM_KEYDOWN) return false;
  const auto key = static_cast<UINT>(msg.wParam);
  switch (key) {
    case VK_ESCAPE:
      AbortNow();
      return false;
    case VK_PRIOR:
      Zoom(kZoomStep);
      return false;
    case VK_NEXT:
      Zoom(-kZoomStep);
      return false;
    case VK_LEFT:
    case VK_RIGHT:
      // In a QSO field they move the caret, so a call can be mended in the middle.
      if (QsoFieldHasFocus()) return false;
      [[fallthrough]];
    case VK_UP:
    case VK_DOWN: {
      ClearEditFlags();
      ResetAfcText();
      const int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : key == VK_UP ? 10 : -10;
      if (m_frequencyView) ReceiveFrequencyStep(step);
      return true;  // tunes; never moves the focus on the form
    }
    case VK_ADD:
      msg.wParam = 0;  // no plus sign is typed
      HotKey(VK_ADD);
      return false;
    default:
      if (key >= VK_F1 && key <= VK_F12) HotKey(key);
      return false;
  }
}
