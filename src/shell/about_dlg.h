#pragma once

#include <cstdint>
#include <string>

#include "framework/dialog.h"

// The About box: version, disclaimer and the free space on the current drive.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  // The free-space line for `bytesFree` on drive `letter` (decimal megabytes).
  static std::string FreeSpaceText(std::uint64_t bytesFree, char letter);

 protected:
  BOOL OnInitDialog() override;
};

// The fixed list of hot keys for the console's buttons.
class CHotKeysDlg : public CDialog {
 public:
  CHotKeysDlg();
};
