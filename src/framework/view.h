#pragma once

#include "framework/window.h"

class CDocument;
class CFrameWnd;

// A child window that shows the document. Views delete themselves with their window.
class CView : public CWnd {
 public:
  // Creates the view's window as child `id` of `parent`.
  virtual bool Create(HWND parent, UINT id, CDocument* document, const RECT& rect);
  // Called once, after the document is initialised, before the frame is shown.
  virtual void OnInitialUpdate() {}

  CDocument* GetDocument() const { return m_pDocument; }
  // The top-level frame holding this view.
  CFrameWnd* GetParentFrame() const;
  // Keeps `focus` (a window inside this view) as the one the view hands the
  // focus to when it gets it back.
  void RememberFocus(HWND focus);

  // The view among `window` and its parents, or null.
  static CView* Containing(HWND window);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnSize(int width, int height) { (void)width, (void)height; }
  // Where the focus goes when the view gets it and remembers no control of its own.
  virtual HWND DefaultFocus() const { return nullptr; }
  void PostNcDestroy() override { delete this; }

  CDocument* m_pDocument = nullptr;

 private:
  // The control the focus goes to when the view itself is focused; null for the default.
  HWND FocusTarget() const;

  HWND m_rememberedFocus = nullptr;
};
