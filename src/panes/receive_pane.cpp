#include "panes/receive_pane.h"

#include <algorithm>
#include <optional>

#include "capture/capture_commands.h"
#include "capture/capture_word.h"

#include "document/tessel_doc.h"
#include "framework/frame_wnd.h"
#include "panes/readable_colour.h"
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
  if (!hwnd) return false;
  // Read only: nothing to undo, so format changes keep no undo steps.
  SendMessageA(hwnd, EM_SETUNDOLIMIT, 0, 0);
  return SubclassWindow(hwnd);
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
      ForgetMarksFrom(length - 1);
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
  MarkNewWords(length);
}

void CRcvEdit::SetCallMarkSource(std::unique_ptr<CallMarkSource> source) {
  m_callMarks = std::move(source);
  RemarkRecent();
}

void CRcvEdit::SetCallColours(COLORREF dupe, COLORREF worked) {
  m_dupeColour = dupe;
  m_workedColour = worked;
  if (!m_hWnd || m_marked.empty()) return;
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  const richedit::PaintingHeld held(m_hWnd);
  for (MarkedCall& call : m_marked) PaintCall(call, call.mark);
  richedit::Select(m_hWnd, selection.cpMin, selection.cpMax);
}

COLORREF CRcvEdit::ReadableColour(COLORREF colour) const {
  const readable_colour::Rgb readable =
      readable_colour::ReadableOn({GetRValue(colour), GetGValue(colour), GetBValue(colour)},
                                  {GetRValue(m_background), GetGValue(m_background), GetBValue(m_background)});
  return RGB(readable.red, readable.green, readable.blue);
}

COLORREF CRcvEdit::ColourOf(call_marks::CallMark mark, COLORREF received) const {
  switch (mark) {
    case call_marks::CallMark::kDupe: return ReadableColour(m_dupeColour);
    case call_marks::CallMark::kWorked: return ReadableColour(m_workedColour);
    case call_marks::CallMark::kNone: break;
  }
  return received;
}

void CRcvEdit::SetSelectionColour(COLORREF colour) {
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = colour;
  SendMessageA(m_hWnd, EM_SETCHARFORMAT, richedit::kSelectionFormat, reinterpret_cast<LPARAM>(&format));
}

void CRcvEdit::PaintCall(MarkedCall& call, call_marks::CallMark mark) {
  richedit::Select(m_hWnd, call.begin, call.end);
  SetSelectionColour(ColourOf(mark, call.received));
  call.mark = mark;
}

void CRcvEdit::MarkWords(const std::vector<call_marks::CallWord>& words, long insertedFrom,
                         std::optional<richedit::PaintingHeld>& held) {
  const bool ready = m_callMarks && m_callMarks->MarksReady();
  // Text inserted at once shares one format: its colour is read once.
  std::optional<COLORREF> insertedColour;
  for (const call_marks::CallWord& word : words) {
    const call_marks::CallMark mark = ready ? m_callMarks->MarkOf(word.text) : call_marks::CallMark::kNone;
    const auto found = std::lower_bound(m_marked.begin(), m_marked.end(), word.begin,
                                        [](const MarkedCall& call, long begin) { return call.begin < begin; });
    if (found != m_marked.end() && found->begin == word.begin && found->end == word.end) {
      if (found->mark == mark) continue;
      if (!held) held.emplace(m_hWnd);
      PaintCall(*found, mark);
      if (mark == call_marks::CallMark::kNone) m_marked.erase(found);
      continue;
    }
    if (mark == call_marks::CallMark::kNone) continue;
    if (!held) held.emplace(m_hWnd);
    richedit::Select(m_hWnd, word.begin, word.end);
    // The colour it was received in, for when the mark goes again.
    COLORREF received = 0;
    if (word.begin >= insertedFrom && insertedColour) {
      received = *insertedColour;
    } else {
      CHARFORMATA format{};
      format.cbSize = sizeof format;
      SendMessageA(m_hWnd, EM_GETCHARFORMAT, richedit::kSelectionFormat, reinterpret_cast<LPARAM>(&format));
      received = format.crTextColor;
      if (word.begin >= insertedFrom) insertedColour = received;
    }
    MarkedCall call{word.begin, word.end, call_marks::CallMark::kNone, received};
    SetSelectionColour(ColourOf(mark, received));
    call.mark = mark;
    m_marked.insert(found, call);
  }
}

void CRcvEdit::MarkNewWords(long insertedFrom) {
  const LONG length = richedit::TextLength(m_hWnd);
  m_scanFrom = std::min<long>(m_scanFrom, length);
  if (m_scanFrom == length) return;
  const std::string text = richedit::TextRange(m_hWnd, m_scanFrom, length);
  const call_marks::CallWordScan scan = call_marks::ScanCallWords(text, m_scanFrom, m_scanRegion, true);
  m_scanFrom = scan.resumeAt;
  m_scanRegion = scan.regionAtResume;
  if (scan.words.empty()) return;
  if (!m_callMarks || !m_callMarks->MarksReady()) {
    if (m_unmarkedFrom < 0) m_unmarkedFrom = scan.words.front().begin;
    return;
  }
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  std::optional<richedit::PaintingHeld> held;
  MarkWords(scan.words, insertedFrom, held);
  if (!held) return;
  richedit::Select(m_hWnd, selection.cpMin, selection.cpMax);
  // Only the last stretch of text is marked again.
  const long oldest = length - 2 * call_marks::kRemarkReach;
  const auto kept = std::find_if(m_marked.begin(), m_marked.end(), [oldest](const MarkedCall& c) { return c.begin >= oldest; });
  m_marked.erase(m_marked.begin(), kept);
}

void CRcvEdit::MarkFrom(long from) {
  from = std::clamp<long>(from, 0, m_scanFrom);
  if (from == m_scanFrom) return;
  // One character before `from` tells whether a word begins there.
  const long readFrom = from > 0 ? from - 1 : 0;
  std::string text = richedit::TextRange(m_hWnd, readFrom, m_scanFrom);
  bool atWordBoundary = true;
  if (from > 0 && !text.empty()) {
    atWordBoundary = capture::IsDelimiter(text.front(), capture::Delimiters::kWord);
    text.erase(0, 1);
  }
  const call_marks::TextRegion region = call_marks::RegionAtStart(text, m_scanRegion);
  const call_marks::CallWordScan scan = call_marks::ScanCallWords(text, from, region, atWordBoundary);
  if (scan.words.empty()) return;
  const CHARRANGE selection = richedit::Selection(m_hWnd);
  const LRESULT firstLine = SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  std::optional<richedit::PaintingHeld> held;
  MarkWords(scan.words, m_scanFrom, held);
  if (!held) return;
  richedit::Select(m_hWnd, selection.cpMin, selection.cpMax);
  const LRESULT nowFirst = SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  if (nowFirst != firstLine) SendMessageA(m_hWnd, EM_LINESCROLL, 0, firstLine - nowFirst);
}

void CRcvEdit::RemarkRecent() {
  if (!m_hWnd) return;
  long from = std::max<long>(0, richedit::TextLength(m_hWnd) - call_marks::kRemarkReach);
  if (m_unmarkedFrom >= 0 && m_callMarks && m_callMarks->MarksReady()) {
    from = std::min(from, m_unmarkedFrom);
    m_unmarkedFrom = -1;
  }
  MarkFrom(from);
}

void CRcvEdit::ForgetMarksFrom(long length) {
  while (!m_marked.empty() && m_marked.back().end > length) m_marked.pop_back();
  m_scanFrom = std::min(m_scanFrom, length);
  if (m_unmarkedFrom >= length) m_unmarkedFrom = -1;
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
  m_marked.clear();
  m_scanFrom = 0;
  m_unmarkedFrom = -1;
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
    case EM_SETBKGNDCOLOR: {
      // However the background is set, marked calls stay readable on it.
      const LRESULT result = Default(msg, wParam, lParam);
      m_background = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
      SetCallColours(m_dupeColour, m_workedColour);
      return result;
    }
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
