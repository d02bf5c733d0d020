#pragma once

#include <string>

#include "framework/dialog.h"

// Settings, "Contest...": the contest's name (its ADIF CONTEST_ID, empty for
// none), the first serial number and the digits sent. "New Contest" takes the
// values as OK does and starts the numbering again at the first number.
class CContestDlg : public CDialog {
 public:
  static constexpr int kNameLength = 32;
  static constexpr int kMaxFirstNumber = 999999;

  CContestDlg();

  std::string m_name;
  int m_firstNumber = 1;
  int m_digits = 3;
  bool m_newContest = false;  // "New Contest" closed the dialog

 protected:
  void DoDataExchange(CDataExchange& dx) override;

 private:
  void OnNewContest();
};
