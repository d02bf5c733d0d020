/*
 * Exchanges the contest's values with the dialog's controls, tidying the name on the way out, and
 * closes with OK for either a change or a new contest.
 */
#include "shell/contest_dlg.h"

#include "logbook/contest_serial.h"
#include "resource.h"

CContestDlg::CContestDlg() : CDialog(IDD_CONTEST) {
  m_commands.On(IDC_NEW_CONTEST, [this] { OnNewContest(); });
}

void CContestDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_CONTEST_NAME, m_name);
  DDV_MaxChars(dx, IDC_CONTEST_NAME, m_name, kNameLength);
  if (dx.m_bSaveAndValidate) {
    // A CONTEST_ID is ASCII without blanks at its ends, in upper case as contests publish it.
    std::string name;
    for (char c : m_name)
      if (static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F)
        name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // For a name of blanks alone the first erase removes everything; the second search then finds
    // nothing, and npos + 1 wraps to 0, which is a valid start for erasing an empty string.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    m_name = name;
  }
  DDX_Text(dx, IDC_CONTEST_FIRST_NUMBER, m_firstNumber);
  DDV_MinMaxInt(dx, IDC_CONTEST_FIRST_NUMBER, m_firstNumber, 0, kMaxFirstNumber);
  DDX_Text(dx, IDC_CONTEST_DIGITS, m_digits);
  DDV_MinMaxInt(dx, IDC_CONTEST_DIGITS, m_digits, logbook::kMinSerialDigits, logbook::kMaxSerialDigits);
}

void CContestDlg::OnNewContest() {
  // Values that fail validation leave the dialog open and the flag unset.
  if (!UpdateData(true)) return;
  m_newContest = true;
  EndDialog(IDOK);
}
