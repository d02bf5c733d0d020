#include "document/general_setup_dlg.h"

#include <commctrl.h>

#include "document/clock_adjust.h"
#include "document/settings_file.h"
#include "document/station_settings.h"
#include "document/storable_text.h"
#include "resource.h"

namespace {

// The PTT radio buttons are hidden, so they are exchanged by id rather than
// by walking the dialog's group (which skips hidden and disabled buttons).
void ExchangePttPort(CDataExchange& dx, int& port) {
  for (int index = 0; index <= CGeneralSetupDlg::kComPorts; ++index) {
    const int id = IDC_PTT_NONE + index;
    if (dx.m_bSaveAndValidate) {
      if (IsDlgButtonChecked(dx.m_hDlg, id) == BST_CHECKED) port = index;
    } else {
      CheckDlgButton(dx.m_hDlg, id, index == port ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

}  // namespace

CGeneralSetupDlg::CGeneralSetupDlg() : CDialog(IDD_GENERAL_SETUP) {}

void CGeneralSetupDlg::LoadFrom(const StationSettings& settings) {
  m_callSign = settings.callSign;
  m_pttPort = settings.pttPort;
  m_slashZero = settings.slashZero;
  m_clockAdjust = settings.clockAdjust;
  m_lowerSideband = settings.lowerSideband;
  m_mlDetector = settings.mlDetector;
  m_echoTransmitText = settings.echoTransmitText;
  m_localTime = settings.localTime;
  m_noFrequencyToDxbase = settings.noFrequencyToDxbase;
  m_default599 = settings.default599;
  m_clearAfterLog = settings.clearAfterLog;
}

BOOL CGeneralSetupDlg::OnInitDialog() {
  SendDlgItemMessageA(m_hWnd, IDC_CALL_SIGN, EM_LIMITTEXT, kSettingsStringLimit, 0);
  CDialog::OnInitDialog();
  ProbeComPorts();
  return TRUE;
}

void CGeneralSetupDlg::ProbeComPorts() {
  for (int n = 1; n <= kComPorts; ++n) {
    const std::string name = "COM" + std::to_string(n);
    HANDLE port = CreateFileA(name.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool present = port != INVALID_HANDLE_VALUE;
    if (present) CloseHandle(port);
    EnableWindow(GetDlgItem(m_hWnd, IDC_PTT_NONE + n), present ? TRUE : FALSE);
  }
}

void CGeneralSetupDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_CALL_SIGN, m_callSign);
  ExchangePttPort(dx, m_pttPort);
  DDX_Check(dx, IDC_SLASH_ZERO, m_slashZero);
  DDX_Text(dx, IDC_CLOCK_ADJUST, m_clockAdjust);
  DDV_MinMaxInt(dx, IDC_CLOCK_ADJUST, m_clockAdjust, clock_adjust::kMinimum, clock_adjust::kMaximum);
  DDX_Check(dx, IDC_LOWER_SIDEBAND, m_lowerSideband);
  DDX_Check(dx, IDC_ML_DETECTOR, m_mlDetector);
  DDX_Check(dx, IDC_ECHO_TX, m_echoTransmitText);
  DDX_Check(dx, IDC_LOCAL_TIME, m_localTime);
  DDX_Check(dx, IDC_NO_FREQ_DXBASE, m_noFrequencyToDxbase);
  DDX_Check(dx, IDC_DEFAULT_599, m_default599);
  DDX_Check(dx, IDC_CLEAR_AFTER_LOG, m_clearAfterLog);
}

void CGeneralSetupDlg::OnOK() {
  if (!UpdateData(true)) return;
  m_callSign = StorableText(m_callSign, kSettingsStringLimit);
  EndDialog(IDOK);
}

void CGeneralSetupDlg::OnClockSpin(int positionChange) {
  m_clockAdjust = clock_adjust::Step(m_clockAdjust, positionChange);
  SetDlgItemTextA(m_hWnd, IDC_CLOCK_ADJUST, std::to_string(m_clockAdjust).c_str());
}

LRESULT CGeneralSetupDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_CLOCK_SPIN && header->code == UDN_DELTAPOS) {
      OnClockSpin(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
      // The spin's own position stays put, so it never runs into its range's end.
      SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}
