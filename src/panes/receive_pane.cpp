#include "panes/receive_pane.h"

#include "capture/capture_commands.h"

#include "document/tessel_doc.h"
#include "framework/frame_wnd.h"
#include "panes/received_text.h"
#include "panes/rich_edit.h"
#include "panes/tx_marker.h"
#include "resource.h"

namespace {
constexpr DWORD kStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_WANTRETURN;
constexpr UINT kContextMenu = IDR_RCV_CONTEXT;
constexpr UINT kFirstCaptureCommand = ID_CAPTURE_NAME;
constexpr UINT kLastCaptureCommand = ID_CAPTURE_RSTS;
}  // namespace

bool CRcvEdit::Create(HWND parent, const RECT& rect, CTesselDoc* document) {
  m_document = document;
  HWND hwnd = richedit::Create(parent, rect, kStyle, kControlId);
  return hwnd && SubclassWindow(hwnd);
}

void CRcvEdit::SetFonts(const FontRecord& receiveFont, const FontRecord& echoFont, COLORREF receiveColour,
                        COLORREF echoColour, COLORREF background) {
  m_receiveFormat = richedit::MakeFormat(m_hWnd, receiveFont, receiveColour);
  m_echoFormat = richedit::MakeFormat(m_hWnd, echoFont, echoColour);
  SetBackground(background);
  SendMessageA(m_hWnd, EM_SETCHARFORMAT, richedit::kDefaultFormat, reinterpret_cast<LPARAM>(&m_receiveFormat));
  richedit::ApplyToSelection(m_hWnd, m_receiveFormat);
}

void CRcvEdit::SetBackground(COLORREF background) {
  SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
}

void CRcvEdit::Append(unsigned char character) {
  const bool stored = m_held.Put(character);
  if (!stored || m_releasePending) {
    ReleaseSelection();
    ShowHeld();
    // A full ring never costs a character: it follows the held text.
    if (!stored) Show(character);
    return;
  }
  if (OperatorHoldsSelection()) {
    if (m_holdTimer == 0) m_holdTimer = SetTimer(m_hWnd, kHoldTimerId, kHoldTimerMs, nullptr);
    return;
  }
  ShowHeld();
}

void CRcvEdit::AppendAll(std::string_view characters) {
  m_collecting = true;
  for (const char character : characters) Append(static_cast<unsigned char>(character));
  m_collecting = false;
  FlushCollected();
}

bool CRcvEdit::OperatorHoldsSelection() {
  // Collected text stands for insertions already made, each of which left
  // the caret at the end; asking the control costs a message per character.
  if (!m_collected.empty()) return false;
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  return selection.cpMin != selection.cpMax;
}

void CRcvEdit::FlushCollected() {
  if (m_collected.empty()) return;
  std::string text;
  text.swap(m_collected);
  InsertAtEnd(text);
}

void CRcvEdit::ShowHeld() {
  while (const auto character = m_held.Take()) Show(*character);
}

void CRcvEdit::Show(unsigned char character) {
  if (m_collecting) {
    // Only a deletion depends on the text shown so far (its length).
    constexpr long kAnyLength = 2;
    const ShowStep step = ShowStepFor(character, m_slashZero != 0, kAnyLength);
    if (step.kind == ShowStep::kDrop) return;
    if (step.kind == ShowStep::kInsert) {
      m_collected += step.text;
      return;
    }
    FlushCollected();
  }
  const LONG length = richedit::TextLength(m_hWnd);
  const ShowStep step = ShowStepFor(character, m_slashZero != 0, length);
  switch (step.kind) {
    case ShowStep::kDeleteLast:
      richedit::Select(m_hWnd, length - 1, length);
      richedit::ReplaceSelection(m_hWnd, "");
      break;
    case ShowStep::kInsert:
      InsertAtEnd(step.text);
      break;
    case ShowStep::kDrop:
      break;
  }
}

void CRcvEdit::InsertAtEnd(const std::string& text) {
  const LONG length = richedit::TextLength(m_hWnd);
  // Placing the caret costs the control a walk through all its text, so it
  // is moved only when it is not at the end already (the usual case is that
  // it stayed there after the last insertion).
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  if (selection.cpMin != length || selection.cpMax != length) richedit::Select(m_hWnd, length, length);
  richedit::ApplyToSelection(m_hWnd, m_inTransmission ? m_echoFormat : m_receiveFormat);
  richedit::ReplaceSelection(m_hWnd, text);
  const int lines = static_cast<int>(SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0));
  if (lines != m_lastLineCount) {
    SendMessageA(m_hWnd, EM_LINESCROLL, 0, lines - m_lastLineCount);
    m_lastLineCount = lines;
  }
}

void CRcvEdit::ReleaseSelection() {
  FlushCollected();
  const LONG length = richedit::TextLength(m_hWnd);
  if (length > 1) richedit::Select(m_hWnd, length, length);
  m_releasePending = 0;
  if (m_holdTimer == kHoldTimerId) {
    KillTimer(m_hWnd, kHoldTimerId);
    m_holdTimer = 0;
  }
}

void CRcvEdit::OnHoldTimer() {
  KillTimer(m_hWnd, m_holdTimer);
  m_holdTimer = 0;
  m_releasePending = 0;
  ReleaseSelection();
}

void CRcvEdit::WriteTxMarker(bool echo, bool started, bool localTime) {
  const std::time_t now = std::time(nullptr);
  const std::tm* broken = localTime ? std::localtime(&now) : std::gmtime(&now);
  if (broken) WriteTxMarkerAt(echo, started, localTime, *broken);
}

void CRcvEdit::WriteTxMarkerAt(bool echo, bool started, bool localTime, const std::tm& time) {
  const TxMarker marker = BuildTxMarker(echo, started, localTime, time);
  if (marker.echoFormat) {
    richedit::ApplyToSelection(m_hWnd, m_echoFormat);
    m_inTransmission = true;
  }
  InsertAtEnd(marker.text);
  if (!started) m_inTransmission = false;
}

void CRcvEdit::Clear() {
  richedit::Select(m_hWnd, 0, -1);
  richedit::ReplaceSelection(m_hWnd, "");
  richedit::ApplyToSelection(m_hWnd, m_receiveFormat);
  m_inTransmission = false;  // what follows shows in the receive format, even while transmitting
}

void CRcvEdit::Copy() {
  SendMessageA(m_hWnd, WM_COPY, 0, 0);
  m_releasePending = 1;
  if (HWND transmit = TransmitWindow()) SetFocus(transmit);
}

bool CRcvEdit::CanCopy() const {
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  return selection.cpMin != selection.cpMax;
}

std::string CRcvEdit::AllText() const {
  return richedit::AllText(m_hWnd);
}

HMENU CRcvEdit::LoadContextMenu() const {
  HMENU menu = richedit::LoadContextMenu(kContextMenu);
  if (menu) EnableMenuItem(menu, ID_EDIT_COPY, MF_BYCOMMAND | (CanCopy() ? MF_ENABLED : MF_GRAYED));
  // The contest exchange is captured only in a contest.
  if (menu && !(m_document && m_document->m_inContest)) DeleteMenu(menu, ID_CAPTURE_EXCH, MF_BYCOMMAND);
  return menu;
}

void CRcvEdit::OnCaptureCommand(UINT commandId) {
  if (m_document) capture::OnMenuCommand(m_hWnd, *m_document, commandId, m_captureWord);
}

void CRcvEdit::OnDoubleClick(WPARAM keys, LPARAM point) {
  (void)keys;
  // A word without a digit: the operator chooses its field.
  if (!m_document || !capture::OnDoubleClick(m_hWnd, *m_document, point)) return;
  if (HMENU menu = LoadContextMenu()) {
    richedit::TrackContextMenu(menu, m_hWnd, point);
    DestroyMenu(menu);
  }
}

HWND CRcvEdit::TransmitWindow() const {
  return m_document ? m_document->m_hXmitWnd : nullptr;
}

bool CRcvEdit::PreTranslateMessage(MSG& msg) {
  if (msg.hwnd != m_hWnd) return false;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    // The main window's accelerators run here, once; their keys are not handed over.
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(GetAncestor(m_hWnd, GA_ROOT)));
    if (frame && frame->TranslateAccelerators(msg)) return true;
    if (msg.wParam == VK_CONTROL) {
      m_ctrlHeld = 1;
    } else if (!m_ctrlHeld) {
      if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F10) msg.message = WM_KEYDOWN;
      if (HWND transmit = TransmitWindow()) {
        PostMessageA(transmit, msg.message, msg.wParam, msg.lParam);
        SetFocus(transmit);
      }
    }
  } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
    m_ctrlHeld = 0;
    // Releasing F10 would open the menu bar.
    return msg.wParam == VK_F10;
  }
  return false;
}

LRESULT CRcvEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kHoldTimerId && m_holdTimer == kHoldTimerId) {
        OnHoldTimer();
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      m_releasePending = 1;
      break;
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = Default(msg, wParam, lParam);
      OnDoubleClick(wParam, lParam);
      return result;
    }
    case WM_RBUTTONUP: {
      const LRESULT result = Default(msg, wParam, lParam);
      if (HMENU menu = LoadContextMenu()) {
        richedit::TrackContextMenu(menu, m_hWnd, lParam);
        DestroyMenu(menu);
      }
      return result;
    }
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (id == ID_EDIT_COPY) {
        Copy();
        return 0;
      }
      if ((id >= kFirstCaptureCommand && id <= kLastCaptureCommand) || id == ID_CAPTURE_EXCH) {
        OnCaptureCommand(id);
        return 0;
      }
      break;
    }
    case WM_DESTROY:
      if (m_holdTimer) KillTimer(m_hWnd, m_holdTimer);
      m_holdTimer = 0;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void CRcvEdit::ApplySettingsFonts(const StationSettings& s) {
  SetFonts(s.receiveFont, s.transmitFont, s.receiveColour, s.sentColour, s.receiveBackground);
}

void CRcvView::OnInitialUpdate() {
  auto* document = static_cast<CTesselDoc*>(GetDocument());
  // "Clear Rcv" works whichever view is active.
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->Commands().On(ID_CLEAR_RCV, [document] {
      if (document->m_pRcvEdit) document->m_pRcvEdit->Clear();
    });
  }
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!m_edit.Create(m_hWnd, client, document)) return;
  const StationSettings& settings = *document->m_pSettings;
  m_edit.ApplySettingsFonts(settings);
  m_edit.m_slashZero = settings.slashZero;
  document->m_pRcvEdit = &m_edit;
  document->m_pReceivedText = &m_edit;
  document->m_hRcvWnd = m_edit.m_hWnd;
}

void CRcvView::OnSize(int width, int height) {
  if (m_edit.m_hWnd) MoveWindow(m_edit.m_hWnd, 0, 0, width, height, TRUE);
}

LRESULT CRcvView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // The control's notifications are not commands.
      if (m_edit.m_hWnd && reinterpret_cast<HWND>(lParam) == m_edit.m_hWnd) return 0;
      break;
    case WM_DESTROY:
      if (auto* document = static_cast<CTesselDoc*>(GetDocument()); document && document->m_pRcvEdit == &m_edit) {
        document->m_pRcvEdit = nullptr;
        document->m_pReceivedText = nullptr;
        document->m_hRcvWnd = nullptr;
      }
      m_edit.DestroyWindow();
      break;
    default:
      break;
  }
  return CView::WindowProc(msg, wParam, lParam);
}
