#include "panes/transmit_pane.h"

#include <richedit.h>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "engine/engine_codes.h"

namespace {
// This window holds the engine message too; only frequency reports count here.
const UINT g_engineMessage = RegisterWindowMessageA(engine::kMessageName);
}  // namespace

bool CXmitEdit::Create(HWND parent, const RECT& rect, CTesselDoc* document) {
  m_document = document;
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  HWND hwnd = CreateWindowExA(0, "RICHEDIT", "", kStyle, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kControlId)), AppInstance(), nullptr);
  return hwnd && SubclassWindow(hwnd);
}

LRESULT CXmitEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == g_engineMessage) {
    if (wParam == engine::kFrequency && m_document && m_document->m_pConsole) {
      if (auto text = engine::FrequencyText(static_cast<std::int32_t>(lParam))) {
        m_document->m_pConsole->ShowFrequency(*text);
      }
    }
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void CXmitView::OnInitialUpdate() {
  auto* document = static_cast<CTesselDoc*>(GetDocument());
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!m_edit.Create(m_hWnd, client, document)) return;
  document->m_pXmitEdit = &m_edit;
  document->m_hXmitWnd = m_edit.m_hWnd;
}

void CXmitView::OnSize(int width, int height) {
  if (m_edit.m_hWnd) MoveWindow(m_edit.m_hWnd, 0, 0, width, height, TRUE);
}

LRESULT CXmitView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    if (auto* document = static_cast<CTesselDoc*>(GetDocument()); document && document->m_pXmitEdit == &m_edit) {
      document->m_pXmitEdit = nullptr;
      document->m_hXmitWnd = nullptr;
    }
  }
  return CView::WindowProc(msg, wParam, lParam);
}
