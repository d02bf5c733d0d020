#include "console/check_partial_box.h"

#include "capture/qso_field_edit.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "logbook/full_path.h"
#include "logbook/call_match.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "resource.h"

namespace {

static_assert(CCheckPartialBox::kControlId == IDC_CHECK_PARTIAL);

constexpr UINT kMsgLoaded = WM_APP + 17;  // posted by the loading thread to the list

bool CtrlDown() {
  return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace

CCheckPartialBox::CCheckPartialBox()
    : m_loader([this] {
        if (HWND list = m_notifyWindow.load()) PostMessageA(list, kMsgLoaded, 0, 0);
      }) {}

CCheckPartialBox::~CCheckPartialBox() = default;

bool CCheckPartialBox::AttachToForm(CTesselDoc& document, HWND form, CWorkedBeforeFlag& flag) {
  HWND list = GetDlgItem(form, kControlId);
  if (!list || !SubclassWindow(list)) return false;
  m_notifyWindow = list;
  m_document = &document;
  m_flag = &flag;
  for (CQsoFieldEdit* field : document.m_pFields)
    if (field) field->SetObserver(this);
  m_call = document.m_fieldTexts[CTesselDoc::kCall];
  m_frequency = document.m_fieldTexts[CTesselDoc::kFreq];
  OnLoaded();  // a list may have been read before there was a window to tell
  Refresh();
  return true;
}

void CCheckPartialBox::Load(const std::string& path) {
  if (path.empty()) {
    m_loader.Cancel();
    m_master = logbook::KnownCalls();
    Refresh();
    return;
  }
  m_loader.Start(logbook::FullPath(path));
}

void CCheckPartialBox::OnLoaded() {
  std::optional<logbook::CheckPartialList> list = m_loader.Take();
  if (!list) return;
  if (list->status == logbook::CheckPartialFileStatus::kUnreadable) {
    m_master = logbook::KnownCalls();
    if (m_notice) m_notice("Check partial: cannot read " + list->path);
  } else {
    m_master = std::move(list->calls);
  }
  Refresh();
}

void CCheckPartialBox::OnFieldText(qso_field::FieldKind kind, const std::string& text) {
  if (m_flag) m_flag->OnFieldText(kind, text);
  if (kind == qso_field::FieldKind::kCall) {
    m_call = text;
  } else if (kind == qso_field::FieldKind::kFreq) {
    m_frequency = text;
  } else {
    return;
  }
  Refresh();
}

// The index changes only when a load arrives (a new object, which lives
// beside the old one until it takes its place); the session's logged calls
// are added to what it holds.
bool CCheckPartialBox::TakeWorkedCalls() {
  const logbook::WorkedBeforeIndex* index = m_flag ? m_flag->Index() : nullptr;
  if (index == m_workedIndex) return false;
  std::vector<std::string> keys = index ? index->StationKeys() : std::vector<std::string>{};
  if (m_flag)
    for (const logbook::WorkedContact& contact : m_flag->SessionContacts()) keys.push_back(logbook::StationKey(contact.call));
  m_worked = logbook::KnownCalls(std::move(keys));
  m_workedIndex = index;
  return true;
}

void CCheckPartialBox::FollowWorkedBefore() {
  if (TakeWorkedCalls()) Refresh();
}

void CCheckPartialBox::AddWorked(const std::string& call) {
  const std::string key = logbook::StationKey(call);
  if (key.empty()) return;
  m_worked.Insert(key);
  Refresh();
}

void CCheckPartialBox::Refresh() {
  TakeWorkedCalls();
  const logbook::WorkedBeforeIndex* index = m_workedIndex;
  const std::int64_t now = logbook::UtcSeconds(logbook::UtcNow());
  Show(logbook::CheckPartialLines(m_call, m_master, m_worked, [&](std::string_view call) {
    return index && index->Look(call, m_frequency, now, m_flag->SessionContacts(), &m_flag->Contest()).dupe;
  }));
}

void CCheckPartialBox::Show(std::vector<logbook::CheckPartialLine> lines) {
  if (lines == m_lines) return;
  m_lines = std::move(lines);
  if (!m_hWnd) return;
  // Filled while the window counts as hidden (the default WM_SETREDRAW), so
  // the scroll bar coming and going redraws no frame each time; one redraw
  // of the whole list follows.
  DefWindowProcA(m_hWnd, WM_SETREDRAW, FALSE, 0);
  SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
  SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
  for (const logbook::CheckPartialLine& line : m_lines)
    SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str()));
  SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
  DefWindowProcA(m_hWnd, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

HWND CCheckPartialBox::CallField() const {
  CQsoFieldEdit* field = m_document ? m_document->m_pFields[CTesselDoc::kCtlCall] : nullptr;
  return field ? field->m_hWnd : nullptr;
}

bool CCheckPartialBox::TakeSelected() {
  const LRESULT selected = SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR || static_cast<std::size_t>(selected) >= m_lines.size()) return false;
  const std::string call = m_lines[static_cast<std::size_t>(selected)].call;
  if (call.empty()) return false;  // the separator
  CQsoFieldEdit* field = m_document ? m_document->m_pFields[CTesselDoc::kCtlCall] : nullptr;
  if (!field) return false;
  field->SetText(call);
  return true;
}

bool CCheckPartialBox::PreTranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !m_hWnd) return false;
  const HWND focus = GetFocus();
  const auto key = static_cast<UINT>(msg.wParam);
  if (focus == CallField() && focus && key == VK_DOWN && CtrlDown()) {
    if (m_lines.empty()) return false;
    SetFocus(m_hWnd);
    if (SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0) == LB_ERR) SendMessageA(m_hWnd, LB_SETCURSEL, 0, 0);
    return true;
  }
  if (focus != m_hWnd) return false;
  switch (key) {
    case VK_RETURN:
      TakeSelected();
      return true;
    case VK_UP:
      if (CtrlDown()) {
        if (HWND call = CallField()) SetFocus(call);
        return true;
      }
      [[fallthrough]];
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
      // The list moves its selection; the console's arrow keys stay out of it.
      SendMessageA(m_hWnd, WM_KEYDOWN, msg.wParam, msg.lParam);
      return true;
    default:
      return false;
  }
}

LRESULT CCheckPartialBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kMsgLoaded:
      OnLoaded();
      return 0;
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);  // selects the line under the mouse
      // Below the last line nothing is taken (HIWORD 1: outside every line).
      if (HIWORD(SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, lParam)) == 0) TakeSelected();
      return result;
    }
    case WM_NCDESTROY:
      m_notifyWindow = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
