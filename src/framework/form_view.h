#pragma once

#include "framework/view.h"

// A view built from a dialog template (a child dialog). When its pane is
// smaller than the form, the form scrolls, so every control stays reachable.
class CFormView : public CView {
 public:
  explicit CFormView(UINT templateId) : m_templateId(templateId) {}
  bool Create(HWND parent, UINT id, CDocument* document, const RECT& rect) override;
  // The size of the form as laid out by its template, in pixels.
  SIZE TotalSize() const { return m_totalSize; }
  // How far the form is scrolled: the form point shown at the view's top left.
  POINT ScrollPosition() const { return m_scroll; }
  // Scrolls the least needed to show the control (a child of the form, or
  // inside one) whole (its top left when it is larger than the view).
  void ScrollIntoView(HWND control);
  // Whether the form shows its horizontal and vertical scroll bars.
  bool HasHorizontalBar() const { return m_horizontalBar; }
  bool HasVerticalBar() const { return m_verticalBar; }

 protected:
  bool PreTranslateMessage(MSG& msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  UINT m_templateId;

 private:
  // The template's size in dialog units, as pixels with the form's font.
  SIZE MeasureTemplate() const;
  void UpdateScrollBars();
  void OnScroll(int bar, WORD request);
  void ScrollTo(POINT position);
  SIZE Page() const;

  SIZE m_totalSize{};
  POINT m_scroll{};
  bool m_updatingBars = false;
  bool m_horizontalBar = false;
  bool m_verticalBar = false;
};
