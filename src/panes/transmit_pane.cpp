#include "panes/transmit_pane.h"

#include <string>

#include "document/tessel_doc.h"
#include "engine/engine_codes.h"
#include "framework/frame_wnd.h"
#include "panes/rich_edit.h"
#include "resource.h"

namespace {
// This window holds the engine message too; only frequency reports count here.
const UINT g_engineMessage = RegisterWindowMessageA(engine::kMessageName);

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                         ES_WANTRETURN;
constexpr UINT kContextMenu = IDR_XMIT_CONTEXT;
constexpr LONG kPumpStep = 2;  // characters read per pass of the pump
constexpr char kStopMark = '\\';  // the engine returns to receive once what came before it is sent
constexpr UINT kFunctionKeyF10 = VK_F10;
constexpr UINT_PTR kOwnPacingTimer = WM_XMIT_REQUEST;  // clear of the rich-edit control's own timers
}  // namespace

bool CXmitEdit::Create(HWND parent, const RECT& rect, TransmitPaneHost& host, const std::atomic<int>& transmitState) {
  m_host = &host;
  m_transmitState = &transmitState;
  HWND hwnd = richedit::Create(parent, rect, kStyle, kControlId);
  if (!hwnd || !SubclassWindow(hwnd)) return false;
  SendMessageA(m_hWnd, EM_SETEVENTMASK, 0, ENM_UPDATE);
  return true;
}

void CXmitEdit::SetFonts(const FontRecord& unsentFont, const FontRecord& sentFont, COLORREF unsentColour,
                         COLORREF sentColour, COLORREF background) {
  SetBackground(background);
  m_unsentFormat = richedit::MakeFormat(m_hWnd, unsentFont, unsentColour);
  SendMessageA(m_hWnd, EM_SETCHARFORMAT, richedit::kDefaultFormat, reinterpret_cast<LPARAM>(&m_unsentFormat));
  richedit::ApplyToSelection(m_hWnd, m_unsentFormat);
  m_sentFormat = richedit::MakeFormat(m_hWnd, sentFont, sentColour);
  m_sentPosition = 0;
  m_heldAtStop = false;
}

void CXmitEdit::SetBackground(COLORREF background) {
  SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
}

void CXmitEdit::SetSelectionShown(bool shown) {
  SendMessageA(m_hWnd, EM_HIDESELECTION, shown ? FALSE : TRUE, 0);
}

void CXmitEdit::PostCharacter(unsigned char character) const {
  if (m_host) m_host->PostCharacter(character);
}

void CXmitEdit::SendUnsent() {
  const LONG length = richedit::TextLength(m_hWnd);
  if (m_sentPosition >= length) {
    m_sentPosition = length;
    return;
  }
  if (m_heldAtStop) return;
  m_pumpBusy = 1;
  SetSelectionShown(false);
  for (;;) {
    // Two characters at a time, read by range: a selection would snap to
    // whole line breaks and could hand a CR over twice.
    const std::string pair = richedit::TextRange(m_hWnd, m_sentPosition, m_sentPosition + kPumpStep);
    for (const char character : pair) {
      PostCharacter(static_cast<unsigned char>(character));
      ++m_sentPosition;
      if (character == kStopMark) {
        m_heldAtStop = true;
        break;
      }
    }
    if (pair.empty() || m_heldAtStop || m_sentPosition >= length) break;
  }
  richedit::Select(m_hWnd, 0, m_sentPosition);
  richedit::ApplyToSelection(m_hWnd, m_sentFormat);
  richedit::Select(m_hWnd, length, length);
  richedit::ApplyToSelection(m_hWnd, m_unsentFormat);
  SetSelectionShown(true);
  SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
  m_pumpBusy = 0;
}

void CXmitEdit::SetOwnPacing(bool on) {
  if (on == m_ownPacing) return;
  m_ownPacing = on;
  if (on) {
    SetTimer(m_hWnd, kOwnPacingTimer, kOwnPacingMs, nullptr);
  } else {
    KillTimer(m_hWnd, kOwnPacingTimer);
  }
}

void CXmitEdit::OnUpdate() {
  if (GetFocus() == m_hWnd || !SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0) || m_pumpBusy) return;
  SetFocus(m_hWnd);
  const LONG length = richedit::TextLength(m_hWnd);
  if (m_sentPosition > length) m_sentPosition = length;
  SetSelectionShown(false);
  richedit::Select(m_hWnd, 0, m_sentPosition);
  richedit::ApplyToSelection(m_hWnd, m_sentFormat);
  richedit::Select(m_hWnd, m_sentPosition, length);
  richedit::ApplyToSelection(m_hWnd, m_unsentFormat);
  richedit::Select(m_hWnd, length, length);
  SetSelectionShown(true);
  SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
}

void CXmitEdit::RemoveSentText() {
  richedit::Select(m_hWnd, 0, m_sentPosition);
  richedit::ReplaceSelection(m_hWnd, "");
  richedit::ApplyToSelection(m_hWnd, m_unsentFormat);
  m_sentPosition = 0;
  m_heldAtStop = false;
  // Not the operator's change: the update that follows must not pull the
  // focus back from where the end of the transmission put it.
  SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
}

void CXmitEdit::Clear() {
  richedit::Select(m_hWnd, 0, -1);
  richedit::ReplaceSelection(m_hWnd, "");
  richedit::ApplyToSelection(m_hWnd, m_unsentFormat);
  m_sentPosition = 0;
  m_heldAtStop = false;
}

bool CXmitEdit::HasSelection() const {
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  return selection.cpMin != selection.cpMax;
}

bool CXmitEdit::CanPaste() const {
  return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

bool CXmitEdit::CanUndo() const {
  return SendMessageA(m_hWnd, EM_CANUNDO, 0, 0) != 0;
}

void CXmitEdit::ClearSelection() {
  SendMessageA(m_hWnd, WM_CLEAR, 0, 0);
}

void CXmitEdit::Cut() {
  SendMessageA(m_hWnd, WM_CUT, 0, 0);
}

void CXmitEdit::Paste() {
  SendMessageA(m_hWnd, WM_PASTE, 0, 0);
}

void CXmitEdit::Undo() {
  SendMessageA(m_hWnd, EM_UNDO, 0, 0);
}

HMENU CXmitEdit::LoadContextMenu() const {
  HMENU menu = richedit::LoadContextMenu(kContextMenu);
  if (!menu) return nullptr;
  const auto state = [](bool enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); };
  const bool selection = HasSelection();
  EnableMenuItem(menu, ID_EDIT_CUT, state(selection));
  EnableMenuItem(menu, ID_EDIT_CLEAR, state(selection));
  EnableMenuItem(menu, ID_EDIT_PASTE, state(CanPaste()));
  EnableMenuItem(menu, ID_EDIT_UNDO, state(CanUndo()));
  return menu;
}

void CXmitEdit::OnHotKey(UINT virtualKey) {
  if (PaneConsole* console = m_host ? m_host->Console() : nullptr) console->HotKey(virtualKey);
}

bool CXmitEdit::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd != m_hWnd) return false;
  const auto key = static_cast<UINT>(msg.wParam);
  if (msg.message == WM_SYSKEYDOWN && key == kFunctionKeyF10) msg.message = WM_KEYDOWN;
  if (msg.message == WM_KEYDOWN) {
    if (key == VK_ESCAPE || (key >= VK_F1 && key <= VK_F12)) {
      OnHotKey(key);
    } else if (key == VK_ADD) {
      OnHotKey(key);
      msg.wParam = 0;  // no plus sign is typed
    }
    return false;
  }
  // Releasing F10 would open the menu bar.
  return (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && key == kFunctionKeyF10;
}

LRESULT CXmitEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == g_engineMessage) {
    PaneConsole* console = m_host ? m_host->Console() : nullptr;
    if (wParam == engine::kFrequency && console) {
      if (auto text = engine::FrequencyText(static_cast<std::int32_t>(lParam))) console->ShowFrequency(*text);
    }
    return 0;
  }
  switch (msg) {
    case WM_XMIT_REQUEST:
      SendUnsent();
      return 0;
    case WM_XMIT_OWN_PACING:
      SetOwnPacing(wParam != 0);
      return 0;
    case WM_TIMER:
      if (wParam != kOwnPacingTimer) break;
      if (m_transmitState && m_transmitState->load() == 1) SendUnsent();
      return 0;
    case WM_RBUTTONUP: {
      const LRESULT result = Default(msg, wParam, lParam);
      if (HMENU menu = LoadContextMenu()) {
        richedit::TrackContextMenu(menu, m_hWnd, lParam);
        DestroyMenu(menu);
      }
      return result;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_EDIT_CLEAR:
          ClearSelection();
          return 0;
        case ID_EDIT_CUT:
          Cut();
          return 0;
        case ID_EDIT_PASTE:
          Paste();
          return 0;
        case ID_EDIT_UNDO:
          Undo();
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void CXmitEdit::ApplySettingsFonts(const StationSettings& s) {
  SetFonts(s.transmitFont, s.sentFont, s.transmitColour, s.sentColour, s.transmitBackground);
}

void CXmitView::OnInitialUpdate() {
  auto* document = static_cast<CTesselDoc*>(GetDocument());
  // "Clear Xmit" works whichever view is active.
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->Commands().On(ID_CLEAR_XMIT, [document] {
      if (document->m_pXmitEdit) document->m_pXmitEdit->Clear();
    });
  }
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!m_edit.Create(m_hWnd, client, m_host, document->m_transmitState)) return;
  m_edit.ApplySettingsFonts(*document->m_pSettings);
  document->m_pXmitEdit = &m_edit;
  document->m_hXmitWnd = m_edit.m_hWnd;
}

void CXmitView::OnSize(int width, int height) {
  if (m_edit.m_hWnd) MoveWindow(m_edit.m_hWnd, 0, 0, width, height, TRUE);
}

LRESULT CXmitView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (m_edit.m_hWnd && reinterpret_cast<HWND>(lParam) == m_edit.m_hWnd) {
        if (HIWORD(wParam) == EN_UPDATE) m_edit.OnUpdate();
        return 0;  // the control's notifications are not commands
      }
      break;
    case WM_DESTROY:
      if (auto* document = static_cast<CTesselDoc*>(GetDocument()); document && document->m_pXmitEdit == &m_edit) {
        document->m_pXmitEdit = nullptr;
        document->m_hXmitWnd = nullptr;
      }
      m_edit.DestroyWindow();
      break;
    default:
      break;
  }
  return CView::WindowProc(msg, wParam, lParam);
}
