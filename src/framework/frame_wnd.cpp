#include "framework/frame_wnd.h"

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/resource_strings.h"
#include "framework/view.h"
#include "resource.h"

#include <vector>

namespace {
constexpr char kFrameClass[] = "KorvenFrame";

// What a focused edit control does on its own for each Edit command; 0 for other commands.
UINT EditMessageOf(UINT id) {
  switch (id) {
    case ID_EDIT_COPY:
      return WM_COPY;
    case ID_EDIT_CUT:
      return WM_CUT;
    case ID_EDIT_PASTE:
      return WM_PASTE;
    case ID_EDIT_CLEAR:
      return WM_CLEAR;
    case ID_EDIT_UNDO:
      return EM_UNDO;
    default:
      return 0;
  }
}

// The command of the accelerator a key-down message matches, or 0.
UINT AcceleratorCommand(HACCEL table, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return 0;
  const int count = CopyAcceleratorTableA(table, nullptr, 0);
  if (count <= 0) return 0;
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  CopyAcceleratorTableA(table, entries.data(), count);
  BYTE modifiers = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= FSHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= FCONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= FALT;
  for (const ACCEL& entry : entries) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != msg.wParam) continue;
    if ((entry.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers) return entry.cmd;
  }
  return 0;
}
}  // namespace

CFrameWnd::CFrameWnd() {
  m_commands.On(ID_APP_EXIT, [this] { PostMessageA(m_hWnd, WM_CLOSE, 0, 0); });
}

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CCreateContext* context) {
  HICON icon = LoadIconA(AppInstance(), MAKEINTRESOURCEA(resourceId));
  const char* cls = RegisterWindowClass(kFrameClass, CS_DBLCLKS, icon, nullptr,
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!cls) return false;
  m_hAccel = LoadAcceleratorsA(AppInstance(), MAKEINTRESOURCEA(resourceId));
  m_document = context ? context->m_pCurrentDoc : nullptr;
  m_createContext = context;
  const std::string title = ResStringPart(resourceId, CSingleDocTemplate::kWindowTitle);
  HMENU menu = LoadMenuA(AppInstance(), MAKEINTRESOURCEA(resourceId));
  HWND hwnd = CreateWindowExA(0, cls, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, menu, AppInstance(), static_cast<CWnd*>(this));
  m_createContext = nullptr;
  if (!hwnd) {
    if (menu) DestroyMenu(menu);
    return false;
  }
  m_created = true;
  return true;
}

void CFrameWnd::InitialUpdateFrame(int showCommand) {
  ForEachView([](CView* view) { view->OnInitialUpdate(); });
  ActivateFrame(showCommand);
}

void CFrameWnd::ForEachView(void (*action)(CView*)) {
  if (m_activeView) action(m_activeView);
}

void CFrameWnd::ActivateFrame(int showCommand) {
  ShowWindow(m_hWnd, showCommand);
  if (!IsIconic(m_hWnd)) SetForegroundWindow(m_hWnd);
  UpdateWindow(m_hWnd);
}

bool CFrameWnd::OnCreateClient(CCreateContext* context) {
  if (!context || !context->m_newView) return true;
  CView* view = context->m_newView();
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!view || !view->Create(m_hWnd, ID_PANE_FIRST, context->m_pCurrentDoc, client)) {
    delete view;
    return false;
  }
  m_activeView = view;
  return true;
}

void CFrameWnd::RecalcLayout() {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (HWND pane = GetDlgItem(m_hWnd, ID_PANE_FIRST)) {
    MoveWindow(pane, 0, 0, client.right, client.bottom, TRUE);
  }
}

bool CFrameWnd::RouteCommand(UINT id, CCmdUI* ui) {
  if (m_activeView && m_activeView->OnCmdMsg(id, ui)) return true;
  if (m_document && m_document->OnCmdMsg(id, ui)) return true;
  if (OnCmdMsg(id, ui)) return true;
  return AfxGetApp() && AfxGetApp()->OnCmdMsg(id, ui);
}

bool CFrameWnd::TranslateAccelerators(MSG& msg) {
  if (!m_hAccel) return false;
  // The Alt key's release after an Alt chord the frame ran would arm the menu
  // bar (the system saw Alt go down and no key after it): it is dropped.
  const bool altKey = msg.wParam == VK_MENU || msg.wParam == VK_LMENU || msg.wParam == VK_RMENU;
  if (altKey && (msg.message == WM_SYSKEYUP || msg.message == WM_KEYUP)) {
    const bool taken = m_altChordTaken;
    m_altChordTaken = false;
    return taken;
  }
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool translated = TranslateKey(msg);
  if (keyDown && !altKey) m_altChordTaken = translated && msg.message == WM_SYSKEYDOWN;
  return translated;
}

bool CFrameWnd::TranslateKey(MSG& msg) {
  // An Edit command that no one enables now would swallow its key: the
  // focused control does its own copy, cut, paste or undo instead.
  const UINT command = AcceleratorCommand(m_hAccel, msg);
  if (const UINT editMessage = EditMessageOf(command); editMessage != 0) {
    CCmdUI ui(command);
    if (!RouteCommand(command, &ui) || !ui.m_enabled) {
      if (HWND focus = ::GetFocus()) SendMessageA(focus, editMessage, 0, 0);
      return true;
    }
  }
  return TranslateAcceleratorA(m_hWnd, m_hAccel, &msg) != 0;
}

void CFrameWnd::SaveFocus() {
  HWND focus = ::GetFocus();
  if (!focus || !IsChild(m_hWnd, focus)) return;
  if (CView* view = CView::Containing(focus)) {
    view->RememberFocus(focus);
    m_focusView = view->m_hWnd;
  }
}

void CFrameWnd::RestoreFocus() {
  HWND view = m_focusView;
  m_focusView = nullptr;
  if (!view || !IsWindow(view) || !IsChild(m_hWnd, view) || !IsWindowVisible(view)) {
    view = m_activeView ? m_activeView->m_hWnd : nullptr;
  }
  if (view) ::SetFocus(view);
}

void CFrameWnd::OnClose() {
  if (m_document) m_document->OnCloseDocument();
  DestroyWindow();
}

void CFrameWnd::UpdateMenuPopup(HMENU popup) {
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separator or submenu
    CCmdUI ui(id);
    // Items nobody handles are greyed.
    const bool handled = RouteCommand(id, &ui);
    EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (handled && ui.m_enabled ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (ui.m_check ? MF_CHECKED : MF_UNCHECKED));
  }
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (!OnCreateClient(m_createContext) || !OnCreate()) return -1;
      RecalcLayout();
      return 0;
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) SaveFocus();
      break;  // activated, the default processing focuses the frame, which hands the focus on
    case WM_CANCELMODE:
      SaveFocus();  // sent first when a modal dialog or message box disables the frame
      break;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_COMMAND:
      // Notifications of controls other than clicks are not commands.
      if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;
      if (RouteCommand(LOWORD(wParam), nullptr)) return 0;
      break;
    case WM_INITMENUPOPUP:
      if (!HIWORD(lParam)) UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this) {
        AfxGetApp()->m_pMainWnd = nullptr;
        PostQuitMessage(0);
      }
      break;
    default:
      break;
  }
  return Default(msg, wParam, lParam);
}

void CFrameWnd::PostNcDestroy() {
  if (m_created) delete this;
}
