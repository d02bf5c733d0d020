#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/tessel_doc.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/scratch_folder.h"

namespace enginetest {

// Window values of the engine's configuration used by these tests: the docked
// display is 400 x 200, the docked full panel 500 x 300, both at top 30, left 40.
inline constexpr char kEngineIni[] =
    "[Window]\r\nWindowTop=30\r\nWindowLeft=40\r\nWindowWidth=500\r\nWindowHeightRM=300\r\n"
    "WindowWidthS=400\r\nWindowHeightR=200\r\n";
inline constexpr char kPosition[] = "code 5 value 1966120";      // 30 * 65536 + 40
inline constexpr char kDisplaySize[] = "code 6 value 13107600";  // 200 * 65536 + 400
inline constexpr char kPanelSize[] = "code 6 value 19661300";    // 300 * 65536 + 500
inline constexpr char kPrepare[] = "code 16 value 1";

// Counts the engine windows (class "TMmttyWd") that exist now.
int EngineWindowCount();

// The program's document and main window built as at start-up, in a folder
// holding the engine stand-in as MMTTY.EXE, with the engine's log read back.
class EngineFrameTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the settings file with `viewMode` and "Mmtty.ini" (none when `ini`
  // is null), then creates the main window, whose first activation starts the engine.
  void Start(const std::string& viewMode, const char* ini = kEngineIni);
  // The engine stand-in's misbehaviour options (see the stand-in's options.h).
  void SetEngineOptions(const std::string& options);

  // The engine's log without handshake messages (codes 0 and 0x8000), once the
  // running engine has taken in everything posted to it so far.
  std::vector<std::string> SettledLog();
  void ClearLog();
  bool WaitForLogLine(const std::string& line, DWORD timeoutMs = 15000);
  std::string ViewMode() const { return m_doc->m_pSettings->engineViewMode; }
  HWND Frame() const { return m_frame->m_hWnd; }
  // Closes every engine window and waits until they are gone.
  void CloseEngines();

  testsupport::ScratchFolder m_folder;
  CTesselApp m_app;
  CMainFrame* m_frame = nullptr;
  CTesselDoc* m_doc = nullptr;

 private:
  std::vector<std::string> RawLog() const;
  int m_marker = 0;
};

}  // namespace enginetest
