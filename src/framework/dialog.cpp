#include "framework/dialog.h"

#include "framework/display_scale.h"
#include "framework/window_dpi.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "framework/app.h"
#include "framework/resource_strings.h"

namespace {
std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthA(control);
  std::vector<char> text(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextA(control, text.data(), length + 1);
  return std::string(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

// The control's text read whole by `parse` (strtol or strtod), blanks around
// it allowed; nothing when anything else is there or it is out of range.
template <typename Number, typename Parse>
std::optional<Number> ControlNumber(HWND dialog, int id, Parse parse) {
  const std::string text = ControlText(dialog, id);
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  errno = 0;
  const Number parsed = parse(begin, &end);
  if (end == begin || errno == ERANGE) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return std::nullopt;
  return parsed;
}
}  // namespace

void CDataExchange::Fail(int controlId, const std::string& message) {
  if (m_failed) return;
  m_failed = true;
  m_failedControl = controlId;
  m_message = message;
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  if (dx.m_bSaveAndValidate) {
    value = ControlText(dx.m_hDlg, id);
  } else {
    SetDlgItemTextA(dx.m_hDlg, id, value.c_str());
  }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
  if (!dx.m_bSaveAndValidate) {
    SetDlgItemTextA(dx.m_hDlg, id, std::to_string(value).c_str());
    return;
  }
  const std::optional<long> parsed =
      ControlNumber<long>(dx.m_hDlg, id, [](const char* begin, char** end) { return std::strtol(begin, end, 10); });
  if (!parsed || *parsed < INT_MIN || *parsed > INT_MAX) {
    dx.Fail(id, "Please enter an integer.");
    return;
  }
  value = static_cast<int>(*parsed);
}

void DDX_Text(CDataExchange& dx, int id, double& value) {
  if (!dx.m_bSaveAndValidate) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.15g", value);
    SetDlgItemTextA(dx.m_hDlg, id, text);
    return;
  }
  const std::optional<double> parsed =
      ControlNumber<double>(dx.m_hDlg, id, [](const char* begin, char** end) { return std::strtod(begin, end); });
  if (!parsed) {
    dx.Fail(id, "Please enter a number.");
    return;
  }
  value = *parsed;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
  if (dx.m_bSaveAndValidate) {
    value = IsDlgButtonChecked(dx.m_hDlg, id) == BST_CHECKED ? 1 : 0;
  } else {
    CheckDlgButton(dx.m_hDlg, id, value ? BST_CHECKED : BST_UNCHECKED);
  }
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
  HWND button = GetDlgItem(dx.m_hDlg, firstId);
  if (dx.m_bSaveAndValidate) value = -1;
  for (int index = 0; button; ++index) {
    if (dx.m_bSaveAndValidate) {
      if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    button = GetNextDlgGroupItem(dx.m_hDlg, button, FALSE);
    if (!button || button == GetDlgItem(dx.m_hDlg, firstId) ||
        (GetWindowLongA(button, GWL_STYLE) & WS_GROUP))
      break;
  }
}

void DDV_MaxChars(CDataExchange& dx, int id, const std::string& value, int maxChars) {
  if (!dx.m_bSaveAndValidate) {
    SendDlgItemMessageA(dx.m_hDlg, id, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    return;
  }
  if (static_cast<int>(value.size()) > maxChars) {
    dx.Fail(id, "Please enter no more than " + std::to_string(maxChars) + " characters.");
  }
}

void DDV_MinMaxInt(CDataExchange& dx, int id, int value, int minValue, int maxValue) {
  if (!dx.m_bSaveAndValidate || dx.Failed()) return;
  if (value < minValue || value > maxValue) {
    dx.Fail(id, "Please enter an integer between " + std::to_string(minValue) + " and " +
                    std::to_string(maxValue) + ".");
  }
}

void DDV_MinMaxDouble(CDataExchange& dx, int id, double value, double minValue, double maxValue) {
  if (!dx.m_bSaveAndValidate || dx.Failed()) return;
  if (!(value >= minValue && value <= maxValue)) {  // "nan" read as a number fails too
    char text[128] = {};
    std::snprintf(text, sizeof text, "Please enter a number between %.15g and %.15g.", minValue, maxValue);
    dx.Fail(id, text);
  }
}

INT_PTR CDialog::DoModal(HWND owner) {
  return DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(m_templateId), owner, AttachingDialogProc,
                         reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(m_hWnd, saveAndValidate);
  DoDataExchange(dx);
  if (!dx.Failed()) return true;
  MessageBoxA(m_hWnd, dx.FailureMessage().c_str(), AppTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
  HWND control = GetDlgItem(m_hWnd, dx.FailedControl());
  if (control) {
    SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
  return false;
}

BOOL CDialog::OnInitDialog() {
  CentreOnOwner();
  UpdateData(false);
  return TRUE;
}

void CDialog::CentreOnOwner() {
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  if (!owner || !IsWindowVisible(owner) || IsIconic(owner)) return;
  RECT dialog{}, ownerRect{};
  GetWindowRect(m_hWnd, &dialog);
  GetWindowRect(owner, &ownerRect);
  const display_scale::Rect placed =
      display_scale::CentredOver(ScaleRect(dialog), ScaleRect(ownerRect), ScaleRect(WorkAreaNear(ownerRect)));
  SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::EndDialog(INT_PTR result) {
  ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    if (id == IDOK) return OnOK(), 0;
    if (id == IDCANCEL) return OnCancel(), 0;
    if (m_commands.Execute(id)) return 0;
  }
  return Default(msg, wParam, lParam);
}
