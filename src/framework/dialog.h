#pragma once

#include <windows.h>

#include <string>

#include "framework/window.h"

// Moves values between a dialog's controls and members, and validates them.
class CDataExchange {
 public:
  CDataExchange(HWND dialog, bool saveAndValidate) : m_hDlg(dialog), m_bSaveAndValidate(saveAndValidate) {}
  // Records the first failure: its control gets the focus and the operator the message.
  void Fail(int controlId, const std::string& message);
  bool Failed() const { return m_failed; }
  int FailedControl() const { return m_failedControl; }
  const std::string& FailureMessage() const { return m_message; }

  HWND m_hDlg;
  bool m_bSaveAndValidate;

 private:
  bool m_failed = false;
  int m_failedControl = 0;
  std::string m_message;
};

void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
// A decimal number, shown with up to 15 significant digits.
void DDX_Text(CDataExchange& dx, int id, double& value);
void DDX_Check(CDataExchange& dx, int id, int& value);
// A group of radio buttons starting at `firstId`, consecutive in tab order; value is the index checked, -1 for none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
void DDV_MaxChars(CDataExchange& dx, int id, const std::string& value, int maxChars);
void DDV_MinMaxInt(CDataExchange& dx, int id, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange& dx, int id, double value, double minValue, double maxValue);

// A modal dialog built from a dialog template.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId) : m_templateId(templateId) {}

  // Runs the dialog; returns IDOK, IDCANCEL or -1 when it could not be created.
  INT_PTR DoModal(HWND owner = nullptr);
  // Moves data into the controls (false) or out of them with validation (true).
  bool UpdateData(bool saveAndValidate = true);

 protected:
  BOOL OnInitDialog() override;
  virtual void DoDataExchange(CDataExchange& dx) { (void)dx; }
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(INT_PTR result);
  // Puts the dialog over the middle of its owner's window, whole on the work area.
  void CentreOnOwner();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  UINT m_templateId;
};
