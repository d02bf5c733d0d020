#include "console/macro_setup_dlg.h"

#include "console/macro_sets.h"
#include "document/storable_text.h"
#include "resource.h"

CMacroSetupDlg::CMacroSetupDlg(int set, int button, const std::string& title, const std::string& text)
    : CDialog(IDD_MACRO_SETUP), m_text(text), m_title(title), m_set(set), m_button(button) {}

BOOL CMacroSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowTextA(m_hWnd, macro::SetupTitle(m_button, m_set).c_str());
  return TRUE;
}

void CMacroSetupDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_MACRO_TEXT, m_text);
  DDV_MaxChars(dx, IDC_MACRO_TEXT, m_text, static_cast<int>(macro::kTextLimit));
  DDX_Text(dx, IDC_MACRO_TITLE, m_title);
  DDV_MaxChars(dx, IDC_MACRO_TITLE, m_title, static_cast<int>(macro::kTitleLimit));
}

void CMacroSetupDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The settings file ends each string with 0x05: a pasted one would split it.
  m_text = StorableText(m_text, macro::kTextLimit);
  m_title = StorableText(m_title, macro::kTitleLimit);
  EndDialog(IDOK);
}
