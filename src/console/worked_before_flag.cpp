#include "console/worked_before_flag.h"

#include "capture/qso_field_edit.h"
#include "document/tessel_doc.h"
#include "logbook/full_path.h"
#include "logbook/call_match.h"
#include "logbook/log_qso.h"
#include "resource.h"

namespace {

static_assert(CWorkedBeforeFlag::kControlId == IDC_WORKED_BEFORE);

constexpr UINT kMsgLoaded = WM_APP + 16;  // posted by the loading thread to the flag
constexpr UINT kTextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

}  // namespace

CWorkedBeforeFlag::CWorkedBeforeFlag()
    : m_loader([this] {
        if (HWND flag = m_notifyWindow.load()) PostMessageA(flag, kMsgLoaded, 0, 0);
      }) {}

CWorkedBeforeFlag::~CWorkedBeforeFlag() = default;

bool CWorkedBeforeFlag::AttachToForm(CTesselDoc& document, HWND form) {
  HWND flag = GetDlgItem(form, kControlId);
  if (!flag || !SubclassWindow(flag)) return false;
  m_notifyWindow = flag;
  for (CQsoFieldEdit* field : document.m_pFields)
    if (field) field->SetObserver(this);
  m_call = document.m_fieldTexts[CTesselDoc::kCall];
  m_frequency = document.m_fieldTexts[CTesselDoc::kFreq];
  OnLoaded();  // a load may have finished before there was a window to tell
  Refresh();
  return true;
}

void CWorkedBeforeFlag::DetachFromFields(CTesselDoc& document) {
  for (CQsoFieldEdit* field : document.m_pFields)
    if (field) field->SetObserver(nullptr);
}

void CWorkedBeforeFlag::Load(const std::string& journalPath, const std::string& secondLog) {
  // The journal as far as it reaches now: what is logged from here on
  // counts from the session.
  logbook::WorkedBeforeSource journal;
  journal.path = logbook::FullPath(journalPath);
  journal.byteLimit = logbook::FileSizeNow(journal.path).value_or(0);
  journal.missingIsEmpty = true;
  std::vector<logbook::WorkedBeforeSource> sources{journal};
  if (!secondLog.empty()) sources.push_back({logbook::FullPath(secondLog)});
  m_loader.Start(std::move(sources));
}

void CWorkedBeforeFlag::OnLoaded() {
  std::optional<logbook::WorkedBeforeLoad> load = m_loader.Take();
  if (!load) return;
  m_index = std::move(load->index);
  std::string unreadable;
  for (const logbook::WorkedBeforeSourceOutcome& source : load->sources) {
    if (!source.Unreadable()) continue;
    unreadable += (unreadable.empty() ? "" : ", ") + source.path;
  }
  if (!unreadable.empty() && m_notice) m_notice("Worked-before: cannot read " + unreadable);
  Refresh();
  if (m_changed) m_changed();
}

void CWorkedBeforeFlag::AddLogged(std::uint64_t id, logbook::QsoTexts contact, const logbook::UtcTime& when) {
  logbook::RestoreDigitZeros(contact);
  logbook::WorkedContact logged{contact.call, logbook::UtcSeconds(when), logbook::BandOf(contact.frequency),
                                logbook::kMode, contact.name, contact.contestId};
  bool amended = false;
  for (auto& [heldId, held] : m_session) {
    if (heldId != id) continue;
    held = logged;
    amended = true;
  }
  if (!amended) m_session.emplace_back(id, std::move(logged));
  m_sessionContacts.clear();
  for (const auto& entry : m_session) m_sessionContacts.push_back(entry.second);
  Refresh();
  if (m_changed) m_changed();
}

void CWorkedBeforeFlag::OnFieldText(qso_field::FieldKind kind, const std::string& text) {
  if (kind == qso_field::FieldKind::kCall) {
    m_call = text;
  } else if (kind == qso_field::FieldKind::kFreq) {
    const bool otherBand = logbook::BandOf(text) != logbook::BandOf(m_frequency);
    m_frequency = text;
    if (otherBand && m_changed) m_changed();
  } else {
    return;
  }
  Refresh();
}

void CWorkedBeforeFlag::SetContest(const logbook::Contest& contest) {
  m_contest = contest;
  m_flag = {};
  if (m_hWnd) SetWindowTextA(m_hWnd, "");
  Refresh();
}

logbook::WorkedBeforeFlag CWorkedBeforeFlag::LookUp(std::string_view call) const {
  if (!m_index) return {};
  return m_index->Look(call, m_frequency, logbook::UtcSeconds(logbook::UtcNow()), m_sessionContacts, &m_contest);
}

void CWorkedBeforeFlag::Refresh() {
  logbook::WorkedBeforeFlag flag;
  flag = LookUp(m_call);
  if (m_index && flag.text.empty() && !logbook::StationKey(m_call).empty()) flag.text = kNewText;
  if (flag == m_flag) return;
  m_flag = flag;
  if (m_hWnd) SetWindowTextA(m_hWnd, m_flag.text.c_str());
}

void CWorkedBeforeFlag::Draw(HDC dc, const RECT& rect) {
  HWND form = GetParent(m_hWnd);
  // The form's own background and text colour for statics.
  auto brush = form ? reinterpret_cast<HBRUSH>(SendMessageA(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(m_hWnd)))
                    : nullptr;
  if (!brush) {
    brush = GetSysColorBrush(COLOR_BTNFACE);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
  FillRect(dc, &rect, brush);
  if (m_flag.text.empty()) return;
  if (m_flag.dupe) SetTextColor(dc, kDupeColour);
  SetBkMode(dc, TRANSPARENT);
  auto font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  RECT box = rect;
  DrawTextA(dc, m_flag.text.c_str(), static_cast<int>(m_flag.text.size()), &box, kTextFormat);
  if (previous) SelectObject(dc, previous);
}

LRESULT CWorkedBeforeFlag::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kMsgLoaded:
      OnLoaded();
      return 0;
    case WM_SETTEXT: {
      // Kept as the window's text, drawn only by WM_PAINT: the static's own
      // handler would draw it at once without the dupe colour.
      const LRESULT result = DefWindowProcA(m_hWnd, msg, wParam, lParam);
      InvalidateRect(m_hWnd, nullptr, TRUE);
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // Draw fills the background
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(m_hWnd, &paint);
      RECT client{};
      GetClientRect(m_hWnd, &client);
      Draw(dc, client);
      EndPaint(m_hWnd, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      m_notifyWindow = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
