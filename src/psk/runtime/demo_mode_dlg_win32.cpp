/*
 * Runs the demo mode dialog and carries its values to and from the station settings and the
 * document. The command stops the signal thread, fills the dialog, and copies the values back only
 * when it ends with IDOK. The function that shows the dialog is passed in, so the same sequence
 * runs with or without a real window.
 */
#include "psk/runtime/demo_mode_dlg_win32.h"

#include <commctrl.h>

#include "document/tessel_doc.h"
#include "psk/runtime/signal_thread_win32.h"
#include "resource.h"

namespace {

constexpr double kSnrStepPerClick = 0.5;  // the control moves by 1; the SNR by half a dB
constexpr double kTenthsPerDb = 10.0;

INT_PTR ShowModal(CDemoModeDlg& dialog, HWND owner) { return dialog.DoModal(owner); }

}  // namespace

CDemoModeDlg::CDemoModeDlg() : CDialog(IDD_DEMO_MODE) {}

void CDemoModeDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_DEMO_SNR, m_snr);
  // The range the settings file keeps (tenths of a dB, 0..800): nothing stored here is reset at the next start.
  DDV_MinMaxDouble(dx, IDC_DEMO_SNR, m_snr, kMinSnr, kMaxSnr);
  DDX_Check(dx, IDC_DEMO_ON, m_demoOn);
  DDX_Check(dx, IDC_FAST_DEMO, m_fastDemo);
}

void CDemoModeDlg::OnSnrSpin(int delta) {
  // A delta of -1 at 15.0 gives 15.5; the limits below hold the value at either end of the range.
  m_snr -= delta * kSnrStepPerClick;
  if (m_snr < kMinSnr) m_snr = kMinSnr;
  if (m_snr > kMaxSnr) m_snr = kMaxSnr;
}

LRESULT CDemoModeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_DEMO_SNR_SPIN && header->code == UDN_DELTAPOS) {
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
      // Reading the controls first makes the click step from the text now in the box, not from an
      // older value. If that read fails, the click changes nothing.
      if (UpdateData(true)) {
        OnSnrSpin(change->iDelta);
        UpdateData(false);
      }
      SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 0);
      return 0;
    }
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}

void RunDemoModeCommand(CTesselDoc& document, CSignalThread* thread, INT_PTR (*showDialog)(CDemoModeDlg&, HWND),
                        HWND owner) {
  // The signal loop expects the demo flag and amplitudes to change only while it is stopped.
  if (thread) thread->Stop();
  StationSettings& settings = *document.m_pSettings;
  CDemoModeDlg dialog;
  dialog.m_snr = settings.demoSnr / kTenthsPerDb;
  dialog.m_demoOn = settings.demoMode;
  dialog.m_fastDemo = document.m_fastDemo.load();
  if (showDialog(dialog, owner) == IDOK) {
    // The cast drops anything finer than a tenth: 15.57 dB is stored as 155.
    settings.demoSnr = static_cast<int>(dialog.m_snr * kTenthsPerDb);
    settings.demoMode = dialog.m_demoOn;
    // Fast demo is cleared whenever demo mode is off, whatever its check box says.
    document.m_fastDemo = dialog.m_demoOn ? dialog.m_fastDemo : 0;
    // Uses the stored tenths, so the running signal matches what the settings hold.
    document.SetDemoSnr(settings.demoSnr / kTenthsPerDb);
  }
  if (thread) thread->Start(&document);
}

void RunDemoModeCommand(HWND owner, CTesselDoc& document, CSignalThread* thread) {
  RunDemoModeCommand(document, thread, &ShowModal, owner);
}

void RegisterDemoModeCommand(CommandMap& commands, HWND owner, CTesselDoc& document,
                             std::function<CSignalThread*()> signalThread) {
  // The document is captured by reference and must outlive the registered command; the thread is
  // looked up at each call.
  commands.On(ID_DEMO_MODE, [owner, &document, signalThread = std::move(signalThread)] {
    RunDemoModeCommand(owner, document, signalThread());
  });
}
