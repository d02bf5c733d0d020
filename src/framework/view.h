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

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnSize(int width, int height) { (void)width, (void)height; }
  void PostNcDestroy() override { delete this; }

  CDocument* m_pDocument = nullptr;
};
