#pragma once

#include <string>

#include "framework/dialog.h"

// "Macro Setup Menu" (dialog 139): edits one macro's title and text.
class CMacroSetupDlg : public CDialog {
 public:
  CMacroSetupDlg(int set, int button, const std::string& title, const std::string& text);

  std::string m_text;
  std::string m_title;
  int m_set;
  int m_button;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;
};
