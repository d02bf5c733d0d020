#pragma once

#include <windows.h>

#include <string>

#include "framework/view.h"

// The receive text control: read-only rich edit showing what the engine decodes.
class CRcvEdit : public CWnd {
 public:
  static constexpr UINT kControlId = 1002;

  bool Create(HWND parent, const RECT& rect);
  // A received character from the engine.
  void Append(unsigned char character);
  // The whole text as the control holds it.
  std::string AllText() const;
  void Clear();

  int m_slashZero = 0;

 private:
  void Show(unsigned char character);
  void InsertAtEnd(const std::string& text);
  long TextLength() const;

  int m_lastLineCount = 0;
};

// The top pane of the main window.
class CRcvView : public CView {
 public:
  void OnInitialUpdate() override;
  CRcvEdit* Edit() { return &m_edit; }

 protected:
  void OnSize(int width, int height) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CRcvEdit m_edit;
};
