// Settings > "General Setup...": the dialog over copies, applied on OK.
#include "console/tessel_view.h"
#include "document/general_setup_dlg.h"
#include "document/document_lock.h"
#include "document/tessel_doc.h"
#include "panes/receive_pane.h"
#include "shell/main_frame.h"

void CMainFrame::OnGeneralSetup() {
  CTesselDoc* document = Document();
  if (!document || !document->m_pSettings) return;
  StationSettings& settings = *document->m_pSettings;
  CGeneralSetupDlg dialog;
  dialog.LoadFrom(settings);
  if (dialog.DoModal(m_hWnd) != IDOK) return;

  settings.callSign = dialog.m_callSign;
  UpdateTitle();
  settings.slashZero = dialog.m_slashZero;
  if (document->m_pRcvEdit) document->m_pRcvEdit->m_slashZero = dialog.m_slashZero;
  {
    DocumentLock lock(*document);  // the signal thread reads these while it runs
    settings.pttPort = dialog.m_pttPort;
    settings.lowerSideband = dialog.m_lowerSideband;
    settings.mlDetector = dialog.m_mlDetector;
  }
  settings.localTime = dialog.m_localTime;
  settings.echoTransmitText = dialog.m_echoTransmitText;
  settings.noFrequencyToDxbase = dialog.m_noFrequencyToDxbase;
  settings.default599 = dialog.m_default599;
  settings.clearAfterLog = dialog.m_clearAfterLog;
  CTesselView* console = document->m_pConsole;
  if (console) console->SetQpskCaption(settings.lowerSideband != 0);
  if (dialog.m_clockAdjust != settings.clockAdjust) {
    if (console) {
      console->RestartSignalThread(dialog.m_clockAdjust);
    } else {
      settings.clockAdjust = dialog.m_clockAdjust;
    }
  }
}
