#include "panes/receive_pane.h"

#include <richedit.h>

#include <vector>

#include "document/tessel_doc.h"
#include "panes/received_text.h"

bool CRcvEdit::Create(HWND parent, const RECT& rect) {
  constexpr DWORD kStyle =
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_WANTRETURN;
  HWND hwnd = CreateWindowExA(0, "RICHEDIT", "", kStyle, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kControlId)),
                              AppInstance(), nullptr);
  return hwnd && SubclassWindow(hwnd);
}

void CRcvEdit::Append(unsigned char character) {
  Show(character);
}

long CRcvEdit::TextLength() const {
  return static_cast<long>(SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CRcvEdit::Show(unsigned char character) {
  const long length = TextLength();
  const ShowStep step = ShowStepFor(character, m_slashZero != 0, length);
  switch (step.kind) {
    case ShowStep::kDeleteLast:
      SendMessageA(m_hWnd, EM_SETSEL, length - 1, length);
      SendMessageA(m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
      break;
    case ShowStep::kInsert:
      InsertAtEnd(step.text);
      break;
    case ShowStep::kDrop:
      break;
  }
}

void CRcvEdit::InsertAtEnd(const std::string& text) {
  const long length = TextLength();
  SendMessageA(m_hWnd, EM_SETSEL, length, length);
  SendMessageA(m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  const int lines = static_cast<int>(SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0));
  if (lines != m_lastLineCount) {
    SendMessageA(m_hWnd, EM_LINESCROLL, 0, lines - m_lastLineCount);
    m_lastLineCount = lines;
  }
}

std::string CRcvEdit::AllText() const {
  const long length = TextLength();
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(m_hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return std::string(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void CRcvEdit::Clear() {
  ::SetWindowTextA(m_hWnd, "");
  m_lastLineCount = 0;
}

void CRcvView::OnInitialUpdate() {
  auto* document = static_cast<CTesselDoc*>(GetDocument());
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!m_edit.Create(m_hWnd, client)) return;
  m_edit.m_slashZero = document->m_pSettings->slashZero;
  document->m_pRcvEdit = &m_edit;
  document->m_hRcvWnd = m_edit.m_hWnd;
}

void CRcvView::OnSize(int width, int height) {
  if (m_edit.m_hWnd) MoveWindow(m_edit.m_hWnd, 0, 0, width, height, TRUE);
}

LRESULT CRcvView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    if (auto* document = static_cast<CTesselDoc*>(GetDocument()); document && document->m_pRcvEdit == &m_edit) {
      document->m_pRcvEdit = nullptr;
      document->m_hRcvWnd = nullptr;
    }
  }
  return CView::WindowProc(msg, wParam, lParam);
}
