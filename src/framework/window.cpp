#include "framework/window.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Which object rides on which window. Kept here rather than in a window
// property: every message looks its object up, and under Wine a property is
// a round trip to the server. Windows of other threads are looked up too, so
// the table is locked.
class WindowObjects {
 public:
  void Add(HWND hwnd, CWnd* wnd) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_objects[hwnd] = wnd;
  }
  void Remove(HWND hwnd) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_objects.erase(hwnd);
  }
  CWnd* Find(HWND hwnd) const {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_objects.find(hwnd);
    return found == m_objects.end() ? nullptr : found->second;
  }

 private:
  mutable std::mutex m_lock;
  std::unordered_map<HWND, CWnd*> m_objects;
};

// Never destroyed: windows of static objects may still detach at exit.
WindowObjects& Objects() {
  static WindowObjects* const objects = new WindowObjects;
  return *objects;
}

}  // namespace

HINSTANCE AppInstance() {
  return GetModuleHandleA(nullptr);
}

CWnd::~CWnd() {
  if (m_hWnd) {
    // The object goes first: let the window go with it, without calling back.
    HWND hwnd = m_hWnd;
    Detach();
    ::DestroyWindow(hwnd);
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  return hwnd ? Objects().Find(hwnd) : nullptr;
}

const char* CWnd::RegisterWindowClass(const char* name, UINT style, HICON icon, HCURSOR cursor,
                                      HBRUSH background) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(AppInstance(), name, &wc)) return name;
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = StaticWindowProc;
  wc.hInstance = AppInstance();
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) ? name : nullptr;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                    HWND parent, UINT_PTR idOrMenu) {
  HWND hwnd = CreateWindowExA(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(idOrMenu), AppInstance(),
                              this);
  return hwnd != nullptr && m_hWnd == hwnd;
}

bool CWnd::SubclassWindow(HWND hwnd) {
  if (!hwnd || m_hWnd) return false;
  Attach(hwnd);
  m_superProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWindowProc)));
  return m_superProc != nullptr;
}

void CWnd::DestroyWindow() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

std::string CWnd::GetText() const {
  const int length = GetWindowTextLengthA(m_hWnd);
  std::vector<char> text(static_cast<size_t>(length) + 1);
  const int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
  return std::string(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void CWnd::SetText(const std::string& text) {
  ::SetWindowTextA(m_hWnd, text.c_str());
}

void CWnd::Attach(HWND hwnd) {
  m_hWnd = hwnd;
  Objects().Add(hwnd, this);
}

void CWnd::Detach() {
  if (!m_hWnd) return;
  Objects().Remove(m_hWnd);
  if (m_superProc) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = nullptr;
  }
  m_hWnd = nullptr;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return Default(msg, wParam, lParam);
}

LRESULT CWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (m_superProc) return CallWindowProcA(m_superProc, m_hWnd, msg, wParam, lParam);
  return DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandle(hwnd);
  if (!wnd && msg == WM_NCCREATE) {
    wnd = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (wnd) wnd->Attach(hwnd);
  }
  if (!wnd) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg != WM_NCDESTROY) return wnd->WindowProc(msg, wParam, lParam);

  const LRESULT result = wnd->WindowProc(msg, wParam, lParam);
  wnd->Detach();
  wnd->PostNcDestroy();
  return result;
}

INT_PTR CALLBACK CWnd::AttachingDialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  if (msg != WM_INITDIALOG) return FALSE;
  CWnd* wnd = reinterpret_cast<CWnd*>(lParam);
  if (!wnd || !wnd->SubclassWindow(hwnd)) return TRUE;
  return wnd->OnInitDialog();
}
