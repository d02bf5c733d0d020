#include "capture/qso_field_edit.h"

#include <cstring>

namespace {

constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP;
constexpr char kFieldFace[] = "Tahoma";
constexpr LONG kFieldHeightTwips = 160;  // 8 points
constexpr LONG kFieldOffsetTwips = 40;   // raised
constexpr BYTE kSwissVariablePitch = VARIABLE_PITCH | FF_SWISS;

}  // namespace

bool CQsoFieldEdit::Create(CTesselDoc* document, HWND parent, const RECT& rect) {
  m_pDocument = document;
  HWND hwnd = CreateWindowExA(0, "RICHEDIT", "", kFieldStyle, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_controlId)), AppInstance(), nullptr);
  if (!hwnd) return false;
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  SendMessageA(m_hWnd, EM_SETEVENTMASK, 0, ENM_UPDATE);

  m_fieldFormat = CHARFORMATA{};
  m_fieldFormat.cbSize = sizeof m_fieldFormat;
  SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&m_fieldFormat));
  m_fieldFormat.cbSize = sizeof m_fieldFormat;
  m_fieldFormat.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD;
  m_fieldFormat.dwEffects = 0;  // not bold, and the colour below rather than the automatic one
  m_fieldFormat.yHeight = kFieldHeightTwips;
  m_fieldFormat.yOffset = kFieldOffsetTwips;
  m_fieldFormat.crTextColor = RGB(0, 0, 0);
  m_fieldFormat.bCharSet = ANSI_CHARSET;
  m_fieldFormat.bPitchAndFamily = kSwissVariablePitch;
  std::memset(m_fieldFormat.szFaceName, 0, sizeof m_fieldFormat.szFaceName);
  std::memcpy(m_fieldFormat.szFaceName, kFieldFace, sizeof kFieldFace);
  ApplyFieldFormat();

  SendMessageA(m_hWnd, EM_EXLIMITTEXT, 0, qso_field::LimitsOf(m_kind).controlLimit);
  SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
  return true;
}

void CQsoFieldEdit::SetText(const std::string& text) {
  ::SetFocus(m_hWnd);
  SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
  ReplaceSelection(text);
}

void CQsoFieldEdit::PasteReplace() {
  SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
  SendMessageA(m_hWnd, WM_CLEAR, 0, 0);
  SendMessageA(m_hWnd, WM_PASTE, 0, 0);
}

void CQsoFieldEdit::ReplaceSelection(const std::string& text) {
  SendMessageA(m_hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CQsoFieldEdit::ReplaceWholeText(const std::string& text) {
  SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
  m_lastText.clear();
  ReplaceSelection(text);
}

bool CQsoFieldEdit::ReflectNotification(WPARAM wParam, LPARAM lParam) {
  auto* field = dynamic_cast<CQsoFieldEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
  if (!field) return false;
  // A notification sent while the control is still busy with a message is
  // taken up once that message is done (WindowProc).
  if (HIWORD(wParam) == EN_UPDATE && field->m_messageDepth == 0) field->OnUpdate();
  return true;
}

LRESULT CQsoFieldEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  ++m_messageDepth;
  const LRESULT result = Default(msg, wParam, lParam);
  --m_messageDepth;
  // Every change to the text, whoever made it, is reshaped as soon as the
  // control has finished the message that made it.
  if (m_messageDepth == 0 && msg != WM_DESTROY && msg != WM_NCDESTROY) OnUpdate();
  return result;
}

void CQsoFieldEdit::OnUpdate() {
  if (m_updating || !m_hWnd) return;
  m_updating = true;  // what happens from here on starts no other Normalise
  // Some rich-edit versions leave the modified flag alone on cut and clear,
  // so a text that differs from the one last left counts as a change too.
  const bool modified = Default(EM_GETMODIFY, 0, 0) != 0;
  if (modified || Text() != m_lastText) {
    Normalise();
    Default(EM_SETMODIFY, FALSE, 0);
  }
  m_updating = false;
}

void CQsoFieldEdit::Normalise() {
  const std::string current = Text();
  CHARRANGE selection{};
  SendMessageA(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const bool focused = ::GetFocus() == m_hWnd;
  const auto text = qso_field::NormalisedText(m_kind, focused, m_lastText.size(), current,
                                              static_cast<std::size_t>(selection.cpMax > 0 ? selection.cpMax : 0));
  if (!text) {
    Reject();
  } else {
    SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
    ReplaceSelection(*text);
    ApplyFieldFormat();
    const std::string shown = Text();
    const LPARAM length = static_cast<LPARAM>(shown.size());
    SendMessageA(m_hWnd, EM_SETSEL, length, length);
    m_lastText = shown;
    if (m_pDocument) m_pDocument->m_fieldTexts[m_textIndex] = shown;
    if (m_observer) m_observer->OnFieldText(m_kind, shown);
  }
}

void CQsoFieldEdit::Reject() {
  if (m_pDocument) m_pDocument->m_fieldTexts[m_textIndex].clear();
  SetText(std::string());
  // The field is empty now; a stale previous length would cut the next
  // dropped text wrongly.
  m_lastText.clear();
  if (m_observer) m_observer->OnFieldText(m_kind, std::string());
}

void CQsoFieldEdit::ApplyFieldFormat() {
  SendMessageA(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&m_fieldFormat));
  SendMessageA(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&m_fieldFormat));
}

std::string CQsoFieldEdit::Text() const {
  return GetText();
}
