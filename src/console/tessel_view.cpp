#include "console/tessel_view.h"

#include "capture/qso_field_edit.h"
#include "capture/qso_fields_setup.h"
#include "console/check_partial_box.h"
#include "console/console_values.h"
#include "console/worked_before_flag.h"
#include "document/tessel_doc.h"
#include "engine/engine_codes.h"
#include "framework/frame_wnd.h"
#include "framework/resource_strings.h"
#include "logbook/log_qso.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "psk/display/psk_display.h"
#include "psk/display/squelch_meter.h"
#include "psk/runtime/demo_mode_dlg_win32.h"
#include "psk/runtime/signal_thread_win32.h"
#include "resource.h"

namespace {
// Console commands the main window's accelerators reach whichever pane is active.
constexpr UINT kAcceleratorCommands[] = {IDC_XMIT, IDC_RCVE, IDC_ABORT_NOW, IDC_LOG_QSO, IDC_CLEAR_QSO};
}  // namespace

CTesselView::CTesselView(ConsoleHost& host)
    : CFormView(IDD_TESSEL_FORM),
      m_host(host),
      m_workedBefore(std::make_unique<CWorkedBeforeFlag>()),
      m_checkPartial(std::make_unique<CCheckPartialBox>()) {
  RegisterCommands();
  RegisterEditCommands();
  RegisterPskCommands();
}

void CTesselView::RegisterCommands() {
  m_commands.On(IDC_XMIT, [this] { Xmit(); });
  m_commands.On(IDC_RCVE, [this] { Rcve(); });
  m_commands.On(IDC_ABORT_NOW, [this] { AbortNow(); });
  RegisterMacroCommands();
  m_commands.On(IDC_LOG_QSO, [this] { LogQso(); });
  m_commands.On(IDC_CLEAR_QSO, [this] { ClearQsoInfo(); });
  m_commands.On(IDC_CLEAR_RX, [this] { RunFrameCommand(ID_CLEAR_RCV); });
  m_commands.On(IDC_CLEAR_TX, [this] { RunFrameCommand(ID_CLEAR_XMIT); });
  for (int k = 0; k < kMacroButtons; ++k) m_commands.On(kMacroButtonIds[k], [this, k] { RunMacro(k, false); });
}

CTesselDoc* CTesselView::Document() const {
  return static_cast<CTesselDoc*>(m_pDocument);
}

void CTesselView::RegisterFrameCommands() {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  CTesselDoc* document = Document();
  // The console's buttons with Alt keys run whichever pane is the active view.
  for (const UINT id : kAcceleratorCommands) {
    frame->Commands().On(id, [document, id] {
      if (document->m_pConsole) document->m_pConsole->RunConsoleCommand(id);
    });
  }
  RegisterDemoModeCommand(frame->Commands(), frame->m_hWnd, *document, [document] {
    return document->m_pConsole ? document->m_pConsole->SignalThread() : nullptr;
  });
}

HWND CTesselView::OwnerWindow() const {
  CFrameWnd* frame = GetParentFrame();
  return frame ? frame->m_hWnd : m_hWnd;
}

int CTesselView::MacroIndexOf(UINT controlId) {
  for (int k = 0; k < kMacroButtons; ++k) {
    if (kMacroButtonIds[k] == controlId) return k;
  }
  return -1;
}

bool CTesselView::RunConsoleCommand(UINT id) {
  for (const UINT command : kAcceleratorCommands) {
    if (command == id) return m_commands.Execute(id);
  }
  return false;
}

bool CTesselView::LogQso() {
  std::string notice;
  LogQsoHooks hooks;
  hooks.clearFields = [this] { ClearQsoInfo(); };
  hooks.onLogged = [this, &notice](std::uint64_t id, const logbook::QsoTexts& contact, const logbook::UtcTime& when) {
    if (m_workedBefore) m_workedBefore->AddLogged(id, contact, when);
    if (m_checkPartial) m_checkPartial->AddWorked(contact.call);
    // The operator sees the contact went in without a box to close.
    notice = console::LoggedNotice(contact.call, logbook::BandOf(contact.frequency), when.hour, when.minute);
  };
  std::string trouble;
  hooks.showStatus = [&trouble](const std::string& text) { trouble = text; };
  const bool taken = ::LogQso(*Document(), GetAncestor(m_hWnd, GA_ROOT), m_logSession, hooks);
  // A journal that cannot be written, or a contact without a band, is told
  // rather than the plain confirmation.
  if (!trouble.empty())
    m_host.ShowNotice(trouble, kTroubleNoticeMs);
  else if (taken && !notice.empty())
    m_host.ShowNotice(notice, kLoggedNoticeMs);
  ShowSerial();
  return taken;
}

void CTesselView::RunMacro(int k, bool edit) {
  if (m_macroObserver) m_macroObserver(k, edit);
  if (edit) {
    EditMacro(k);
  } else {
    SendMacro(k);
  }
}

void CTesselView::RunFrameCommand(UINT id) {
  if (CFrameWnd* frame = GetParentFrame()) SendMessageA(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CTesselView::OnInitialUpdate() {
  CTesselDoc* document = Document();
  RegisterFrameCommands();
  // 1. Tooltips and cursors. The display placeholder is taken before the call
  //    field, which shares its id, exists.
  m_displayRect = GetDlgItem(m_hWnd, IDC_DISPLAY_RECT);
  CreateToolTips();
  m_classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hWnd, GCLP_HCURSOR));
  m_crossCursor = LoadCursor(nullptr, IDC_CROSS);
  // 2. Stay on top as the main window stored it.
  m_host.ApplyStayOnTop();
  // 3. The ten QSO fields over their placeholders.
  CreateQsoFields(*document, m_hWnd);
  m_workedBefore->AttachToForm(*document, m_hWnd);
  m_checkPartial->AttachToForm(*document, m_hWnd, *m_workedBefore);
  // 4. The display object and the signal-processing thread object are
  //    created here and given the rectangle of placeholder 1004.
  CreateDisplay();
  document->m_pConsole = this;
  m_signalThread = std::make_unique<CSignalThread>();
  // 5. Title: "KORVEN 1.20 - - " and the call sign.
  m_host.UpdateTitle();
  // 6. The squelch meter over placeholder 1048.
  CreateSquelchMeter();
  // 7. The hidden signal-engine controls from the settings.
  LoadPskValues();
  // 8. The macro set refresh shows the stored set on the buttons.
  ShowStoredMacroSet();
  // 9./10. Display tab, frequency view, scale labels and marker.
  SetUpDisplayTabs();
  // 11. The status timer.
  m_statusTimer = SetTimer(m_hWnd, kStatusTimer, kStatusTimerMs, nullptr);
  if (!m_statusTimer) {
    MessageBoxA(m_hWnd, "Can't Start Status Timer", AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
  // 12. The signal-processing thread starts here with the document.
  m_signalThread->Start(document);
  // 13. Reports preset to 599.
  if (document->m_pSettings && document->m_pSettings->default599) PutDefaultReports();
  // Putting the reports in moved the focus; the operator starts with the call.
  if (HWND call = DefaultFocus()) SetFocus(call);
}

void CTesselView::PutDefaultReports() {
  CTesselDoc* document = Document();
  for (const int field : {CTesselDoc::kCtlRstr, CTesselDoc::kCtlRsts}) {
    if (CQsoFieldEdit* edit = document->m_pFields[field]) edit->SetText(CQsoFieldEdit::kDefaultReport);
  }
}

LRESULT CTesselView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS) {
        OnFrequencyEditFocus(LOWORD(wParam), HIWORD(wParam) == EN_SETFOCUS);
        break;  // the form shows a focused control whole
      }
      // The QSO fields reshape their text on their own notifications.
      if (CQsoFieldEdit::ReflectNotification(wParam, lParam)) return 0;
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (OnToolTipText(header) || OnPskNotify(header)) return 0;
      break;
    }
    case WM_CONTEXTMENU:
      if (const int k = MacroIndexOf(static_cast<UINT>(GetDlgCtrlID(reinterpret_cast<HWND>(wParam)))); k >= 0) {
        RunMacro(k, true);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kStatusTimer) {
        OnStatusTimer();
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnFormClick(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      break;
    case WM_PAINT:
      // Each drawing of the form hands the window and the document to the
      // display object's set-up.
      SetUpDisplay();
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    default:
      break;
  }
  return CFormView::WindowProc(msg, wParam, lParam);
}

CTesselView::~CTesselView() = default;

void CTesselView::RestartSignalThread(int clockAdjust) {
  // The thread takes its sample rate from the clock adjust when it starts, so
  // the value changes only while no thread runs.
  if (m_signalThread) m_signalThread->Stop();
  Document()->m_pSettings->clockAdjust = clockAdjust;
  if (m_signalThread) m_signalThread->Start(Document());
}

void CTesselView::OnDestroy() {
  KillTimer(m_hWnd, kStatusTimer);
  m_statusTimer = 0;
  // The display object is stopped and deleted, then the signal-processing
  // thread is stopped and its object deleted.
  DestroyDisplay();
  if (m_signalThread) m_signalThread->Stop();
  m_signalThread.reset();
  CTesselDoc* document = Document();
  if (!document) return;
  m_workedBefore->DetachFromFields(*document);
  delete document->m_pFields[CTesselDoc::kCtlCall];
  document->m_pFields[CTesselDoc::kCtlCall] = nullptr;
  m_squelchMeter.reset();
  if (m_toolTip) {
    ::DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
  }
  if (document->m_pConsole == this) document->m_pConsole = nullptr;
}

void CTesselView::OnStatusTimer() {
  CTesselDoc* document = Document();
  // 1. The AFC moved the receive frequency: follow it.
  FollowReceiveFrequency();
  // 2. The squelch meter shows the signal quality and gives back its threshold.
  FeedSquelchMeter();
  // The check-partial list takes the calls of a worked-before index that has
  // just arrived here rather than on the next keystroke.
  m_checkPartial->FollowWorkedBefore();
  // 3. A macro asked for a transmission.
  if (document->m_startRequest) {
    Xmit();
    document->m_startRequest = 0;
  }
}

void CTesselView::FocusPane(HWND pane) {
  if (pane) SetFocus(pane);
}

void CTesselView::Xmit() {
  CTesselDoc* document = Document();
  if (document->m_transmitState == 0) {
    document->m_transmitState = 1;
    if (document->m_pRcvEdit) {
      const StationSettings& settings = *document->m_pSettings;
      document->m_pRcvEdit->WriteTxMarker(settings.echoTransmitText != 0, true, settings.localTime != 0);
    }
    FocusPane(document->m_hXmitWnd);
  }
  m_host.PostToEngine(engine::kTransmitControl, engine::kTransmit);
}

void CTesselView::Rcve() {
  CTesselDoc* document = Document();
  if (document->m_transmitState == 1) EndTransmission();
  FocusPane(document->m_hRcvWnd);
  m_host.PostToEngine(engine::kTransmitControl, engine::kReceive);
}

// Stops at once and never starts a transmission: from transmit it ends like
// Rcve (end marker, sent text removed) but leaves the focus where it is.
void CTesselView::AbortNow() {
  CTesselDoc* document = Document();
  if (document->m_transmitState == 1) EndTransmission();
  m_host.PostToEngine(engine::kTransmitControl, engine::kAbortNow);
}

void CTesselView::EndTransmission() {
  CTesselDoc* document = Document();
  document->m_transmitState = 0;
  if (document->m_pRcvEdit) {
    const StationSettings& settings = *document->m_pSettings;
    document->m_pRcvEdit->WriteTxMarker(settings.echoTransmitText != 0, false, settings.localTime != 0);
  }
  if (document->m_pXmitEdit) document->m_pXmitEdit->RemoveSentText();
}

// The engine reports every turn of the radio's dial: the field's text is
// replaced, and the focus and caret stay with what the operator is typing.
void CTesselView::ShowFrequency(const std::string& text) {
  m_reportedFrequency = text;
  if (CQsoFieldEdit* field = Document()->m_pFields[CTesselDoc::kCtlFreq]) field->ReplaceWholeText(text);
}

HWND CTesselView::DefaultFocus() const {
  const CQsoFieldEdit* call = Document() ? Document()->m_pFields[CTesselDoc::kCtlCall] : nullptr;
  return call ? call->m_hWnd : nullptr;
}
