#include "console/tessel_view.h"

#include "capture/qso_field_edit.h"
#include "capture/qso_fields_setup.h"
#include "document/tessel_doc.h"
#include "framework/resource_strings.h"
#include "engine/engine_codes.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "resource.h"
#include "shell/main_frame.h"

CTesselView::CTesselView() : CFormView(IDD_TESSEL_FORM) {
  m_commands.On(IDC_XMIT, [this] { Xmit(); });
  m_commands.On(IDC_RCVE, [this] { Rcve(); });
  m_commands.On(IDC_ABORT_NOW, [this] { AbortNow(); });
  RegisterMacroCommands();
}

CTesselDoc* CTesselView::Document() const {
  return static_cast<CTesselDoc*>(m_pDocument);
}

CMainFrame* CTesselView::Frame() const {
  return dynamic_cast<CMainFrame*>(GetParentFrame());
}

void CTesselView::OnInitialUpdate() {
  Document()->m_pConsole = this;
  CreateQsoFields(*Document(), m_hWnd);
  if (CMainFrame* frame = Frame()) {
    frame->UpdateTitle();
    frame->ApplyStayOnTop();
  }
  SetQpskCaption(Document()->m_pSettings->lowerSideband != 0);
  ShowStoredMacroSet();
  if (!SetTimer(m_hWnd, kStatusTimer, kStatusTimerMs, nullptr)) {
    MessageBoxA(m_hWnd, "Can't Start Status Timer", AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
}

LRESULT CTesselView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // The QSO fields reshape their text on their own notifications.
      if (CQsoFieldEdit::ReflectNotification(wParam, lParam)) return 0;
      break;
    case WM_TIMER:
      if (wParam == kStatusTimer) {
        OnStatusTimer();
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_DESTROY:
      KillTimer(m_hWnd, kStatusTimer);
      if (CTesselDoc* document = Document(); document && document->m_pConsole == this) document->m_pConsole = nullptr;
      break;
    default:
      break;
  }
  return CFormView::WindowProc(msg, wParam, lParam);
}

void CTesselView::OnStatusTimer() {
  CTesselDoc* document = Document();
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
  if (CMainFrame* frame = Frame()) frame->PostToEngine(engine::kTransmitControl, engine::kTransmit);
}

void CTesselView::Rcve() {
  CTesselDoc* document = Document();
  if (document->m_transmitState == 1) {
    document->m_transmitState = 0;
    if (document->m_pRcvEdit) {
      const StationSettings& settings = *document->m_pSettings;
      document->m_pRcvEdit->WriteTxMarker(settings.echoTransmitText != 0, false, settings.localTime != 0);
    }
    if (document->m_pXmitEdit) document->m_pXmitEdit->RemoveSentText();
  }
  FocusPane(document->m_hRcvWnd);
  if (CMainFrame* frame = Frame()) frame->PostToEngine(engine::kTransmitControl, engine::kReceive);
}

void CTesselView::AbortNow() {
  CTesselDoc* document = Document();
  if (document->m_transmitState == 0) document->m_transmitState = 1;
  if (CMainFrame* frame = Frame()) frame->PostToEngine(engine::kTransmitControl, engine::kAbortNow);
}

void CTesselView::ShowFrequency(const std::string& text) {
  if (CQsoFieldEdit* field = Document()->m_pFields[CTesselDoc::kCtlFreq]) field->SetText(text);
}
