// Edit menu commands while the console is the active view: each goes to the
// control that has the focus, a QSO field or one of the text panes.
#include <richedit.h>

#include "capture/qso_field_edit.h"
#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "resource.h"

namespace {

constexpr UINT kEditCommands[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_UNDO};

enum class Focus { kNone, kField, kCallField, kReceivePane, kTransmitPane };

struct Focused {
  Focus kind = Focus::kNone;
  CQsoFieldEdit* field = nullptr;
};

Focused FocusedControl(const CTesselDoc& document) {
  HWND focus = GetFocus();
  if (!focus) return {};
  if (document.m_pRcvEdit && focus == document.m_hRcvWnd) return {Focus::kReceivePane, nullptr};
  if (document.m_pXmitEdit && focus == document.m_hXmitWnd) return {Focus::kTransmitPane, nullptr};
  for (CQsoFieldEdit* field : document.m_pFields) {
    if (field && field->m_hWnd == focus) {
      return {field == document.m_pFields[CTesselDoc::kCtlCall] ? Focus::kCallField : Focus::kField, field};
    }
  }
  return {};
}

bool HasSelection(HWND edit) {
  CHARRANGE range{};
  SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range.cpMin != range.cpMax;
}

bool ClipboardHoldsText() {
  return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

}  // namespace

void CTesselView::RegisterEditCommands() {
  for (const UINT id : kEditCommands) {
    m_commands.On(id, [this, id] { OnEditCommand(id); }, [this](CCmdUI& ui) { OnUpdateEditCommand(ui); });
  }
}

void CTesselView::OnEditCommand(UINT id) {
  CTesselDoc& document = *Document();
  const Focused focused = FocusedControl(document);
  const bool field = focused.kind == Focus::kField || focused.kind == Focus::kCallField;
  switch (id) {
    case ID_EDIT_COPY:
      if (field) SendMessageA(focused.field->m_hWnd, WM_COPY, 0, 0);
      if (focused.kind == Focus::kReceivePane) document.m_pRcvEdit->Copy();
      break;
    case ID_EDIT_CUT:
      if (field) SendMessageA(focused.field->m_hWnd, WM_CUT, 0, 0);
      if (focused.kind == Focus::kTransmitPane) document.m_pXmitEdit->Cut();
      break;
    case ID_EDIT_PASTE:
      if (field) focused.field->PasteReplace();
      if (focused.kind == Focus::kTransmitPane) {
        document.m_pXmitEdit->Paste();
        FocusPane(document.m_hXmitWnd);
      }
      break;
    case ID_EDIT_CLEAR:
      if (focused.kind == Focus::kCallField) SendMessageA(focused.field->m_hWnd, WM_CLEAR, 0, 0);
      if (focused.kind == Focus::kTransmitPane) document.m_pXmitEdit->ClearSelection();
      break;
    case ID_EDIT_UNDO:
      if (field) SendMessageA(focused.field->m_hWnd, EM_UNDO, 0, 0);
      if (focused.kind == Focus::kTransmitPane) document.m_pXmitEdit->Undo();
      break;
    default:
      break;
  }
}

// Only the call field and the text panes enable the items; the other nine
// QSO fields leave them to the control's own editing keys.
void CTesselView::OnUpdateEditCommand(CCmdUI& ui) const {
  const CTesselDoc& document = *Document();
  const Focused focused = FocusedControl(document);
  const bool call = focused.kind == Focus::kCallField;
  const bool callSelection = call && HasSelection(focused.field->m_hWnd);
  bool enabled = false;
  switch (ui.m_nID) {
    case ID_EDIT_COPY:
      enabled = callSelection || (focused.kind == Focus::kReceivePane && document.m_pRcvEdit->CanCopy());
      break;
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
      enabled = callSelection || (focused.kind == Focus::kTransmitPane && document.m_pXmitEdit->HasSelection());
      break;
    case ID_EDIT_PASTE:
      enabled = focused.kind != Focus::kReceivePane && ClipboardHoldsText();
      break;
    case ID_EDIT_UNDO:
      enabled = (call && SendMessageA(focused.field->m_hWnd, EM_CANUNDO, 0, 0) != 0) ||
                (focused.kind == Focus::kTransmitPane && document.m_pXmitEdit->CanUndo());
      break;
    default:
      break;
  }
  ui.Enable(enabled);
}
