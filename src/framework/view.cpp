#include "framework/view.h"

#include "framework/frame_wnd.h"

namespace {
constexpr char kViewClass[] = "KorvenView";
}  // namespace

bool CView::Create(HWND parent, UINT id, CDocument* document, const RECT& rect) {
  m_pDocument = document;
  const char* cls = RegisterWindowClass(kViewClass, CS_DBLCLKS, nullptr, nullptr,
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  return cls && CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent, id);
}

CFrameWnd* CView::GetParentFrame() const {
  return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(GetAncestor(m_hWnd, GA_ROOT)));
}

CView* CView::Containing(HWND window) {
  for (HWND hwnd = window; hwnd; hwnd = GetParent(hwnd)) {
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandle(hwnd))) return view;
  }
  return nullptr;
}

void CView::RememberFocus(HWND focus) {
  if (focus && IsChild(m_hWnd, focus)) m_rememberedFocus = focus;
}

HWND CView::FocusTarget() const {
  HWND remembered = m_rememberedFocus;
  if (remembered && IsWindow(remembered) && IsChild(m_hWnd, remembered) && IsWindowVisible(remembered) &&
      IsWindowEnabled(remembered)) {
    return remembered;
  }
  return DefaultFocus();
}

LRESULT CView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS:
      // A view hands the focus on to the control that had it, or to its own first choice.
      if (HWND target = FocusTarget()) {
        ::SetFocus(target);
        return 0;
      }
      break;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_COMMAND:
      // Menus, accelerators and clicked buttons are commands: this view first,
      // then the frame's route. Other notifications of controls are not.
      if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;
      if (m_commands.Execute(LOWORD(wParam))) return 0;
      if (CFrameWnd* frame = GetParentFrame(); frame && frame->RouteCommand(LOWORD(wParam), nullptr)) return 0;
      break;
    case WM_MOUSEACTIVATE:
      if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
      break;
    default:
      break;
  }
  return Default(msg, wParam, lParam);
}
