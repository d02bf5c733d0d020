#pragma once

#include <windows.h>

#include <string>

#include "framework/command_map.h"

// A window as a C++ object. The object rides on the window from WM_NCCREATE
// on (or from SubclassWindow, for controls created by the system), and every
// message goes through the virtual WindowProc.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  static CWnd* FromHandle(HWND hwnd);

  // Creates a window of a class registered with RegisterWindowClass.
  bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                HWND parent, UINT_PTR idOrMenu);
  // Attaches this object to a window created elsewhere (a system control).
  bool SubclassWindow(HWND hwnd);
  void DestroyWindow();

  // Offered each message before it is dispatched, from the window the message
  // is for up through its parents; true when it was handled.
  virtual bool PreTranslateMessage(MSG& msg) { (void)msg; return false; }
  // Called for windows built from a dialog template when they are created.
  virtual BOOL OnInitDialog() { return TRUE; }
  // The dialog procedure that attaches a CWnd (passed as the creation parameter) to a dialog window.
  static INT_PTR CALLBACK AttachingDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::string GetText() const;
  void SetText(const std::string& text);

  HWND m_hWnd = nullptr;

 protected:
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The processing the window would get without this object.
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);
  // Called after the window is gone (WM_NCDESTROY); self-owning windows delete themselves here.
  virtual void PostNcDestroy() {}

  // Registers a window class that routes to CWnd objects; returns its name.
  static const char* RegisterWindowClass(const char* name, UINT style, HICON icon, HCURSOR cursor, HBRUSH background);
  static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void Attach(HWND hwnd);
  void Detach();

  WNDPROC m_superProc = nullptr;  // the system's procedure of a subclassed control
};

// The program's instance handle (resources live in the executable).
HINSTANCE AppInstance();
