#pragma once

#include <windows.h>

#include "framework/view.h"

class CTesselDoc;

// The transmit text control: the operator's text waiting to be sent.
class CXmitEdit : public CWnd {
 public:
  static constexpr UINT kControlId = 1003;
  bool Create(HWND parent, const RECT& rect, CTesselDoc* document);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CTesselDoc* m_document = nullptr;
};

// The middle pane of the main window.
class CXmitView : public CView {
 public:
  void OnInitialUpdate() override;
  CXmitEdit* Edit() { return &m_edit; }

 protected:
  void OnSize(int width, int height) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CXmitEdit m_edit;
};
