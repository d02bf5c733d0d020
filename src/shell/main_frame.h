#pragma once

#include <functional>
#include <string>

#include "console/console_host.h"
#include "engine/engine_link.h"
#include "engine/engine_process.h"
#include "engine/engine_shared_memory.h"
#include "framework/control_bars.h"
#include "framework/frame_wnd.h"
#include "framework/splitter_wnd.h"
#include "logbook/contest_serial.h"
#include "panes/transmit_pane_host.h"
#include "shell/status_texts.h"
#include "shell/window_pos_record.h"

class CSignalThread;
class CTesselDoc;

// The main window: three rows (receive pane, transmit pane, console) and the
// engine's partner on the engine message.
class CMainFrame : public CFrameWnd, public EngineEvents, public TransmitPaneHost, public ConsoleHost {
 public:
  static constexpr char kTitleVersion[] = " 1.20 - - ";
  enum Row { kReceiveRow = 0, kTransmitRow = 1, kConsoleRow = 2, kRowCount = 3 };

  CMainFrame();

  // Posts an engine code to the engine window.
  void PostToEngine(std::uint32_t code, std::int32_t value) override { m_engine.Post(code, value); }
  EngineLink& Engine() { return m_engine; }
  // "KORVEN 1.20 - - " and the operator's call sign.
  void UpdateTitle() override;
  CTesselDoc* Document() const;
  // Puts the window above all non-topmost windows, or back among them.
  void ApplyStayOnTop() override;
  bool StayOnTop() const { return m_stayOnTop; }
  CStatusBar& StatusBar() { return m_statusBar; }
  CToolBar& ToolBar() { return m_toolBar; }
  CSplitterWnd& Splitter() { return m_splitter; }
  int Dpi() const { return m_dpi; }
  // Refreshes the clock, transmit-state, CPU and spacer panes.
  void OnIdleUpdate() override;

  static constexpr char kSettingsSection[] = "Settings";
  static constexpr char kWindowPosEntry[] = "WindowPos";
  // The operator's second ADIF file for the worked-before flag ("" for none).
  static constexpr char kWorkedBeforeLogEntry[] = "WorkedBeforeLog";
  // The colours of dupes and calls worked before in the receive pane ("R,G,B").
  static constexpr char kDupeCallColourEntry[] = "DupeCallColour";
  static constexpr char kWorkedCallColourEntry[] = "WorkedCallColour";
  // The check-partial master list ("" for none).
  static constexpr char kCheckPartialFileEntry[] = "CheckPartialFile";
  // The folder of the journal "KORVEN.adi" ("" for the current folder).
  static constexpr char kJournalFolderEntry[] = "JournalFolder";
  // The contest: its name ("" for none), first number, digits and start ("20270101 120000" UTC).
  static constexpr char kContestNameEntry[] = "ContestName";
  static constexpr char kContestFirstNumberEntry[] = "ContestFirstNumber";
  static constexpr char kContestDigitsEntry[] = "ContestDigits";
  static constexpr char kContestStartEntry[] = "ContestStart";
  // How long the first status pane shows a notice at most (it goes sooner
  // when the transmit state changes).
  static constexpr unsigned kNoticeMs = 30000;
  static constexpr char kBarStateSection[] = "ControlBars\\State";
  static constexpr int kMinRowHeight = 10;  // at 96 dots per inch

  // EngineEvents
  void OnEngineCharacter(unsigned char character) override;
  void OnEngineTransmitState(int state) override;
  void OnEngineFrequency(const std::string& text) override;
  bool UseSlashZero() const override;
  int TransmitState() const override;

  // TransmitPaneHost
  void PostCharacter(unsigned char character) override { m_engine.PostCharacter(character); }
  PaneConsole* Console() const override;

 protected:
  bool OnCreateClient(CCreateContext* context) override;
  bool OnCreate() override;
  void ActivateFrame(int showCommand) override;
  void RecalcLayout() override;
  void OnClose() override;
  void ForEachView(void (*action)(CView*)) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void SizeForFirstStart(SIZE form);
  // From here on the receive pane takes the window's changes of height.
  void FollowSizeChanges();
  void OnDpiChanged(int dpi, const RECT& suggested);
  // The console's signal engine, once the console exists.
  CSignalThread* SignalThread() const;
  // Drops the push-to-talk line and ends the signal thread.
  void StopSignalThread();
  status_texts::Engine EngineCondition() const;
  // Engine commands and reactions (main_frame_engine.cpp).
  void RegisterEngineCommands();
  void WithViewMode(const std::function<void(std::string&)>& action);
  void ShowEngineLook(const char* commandLine);
  void OnMoveTty();
  // True when the command is held until the running engine routine returns.
  bool OnEngineSysCommand(WPARAM command, LPARAM lParam);
  void OnEngineMoving();
  void ReadWindowPos();
  void SaveWindowPos();
  void LoadBarState();
  void SaveBarState();
  void ToggleBar(CWnd& bar);
  void OnMenuSelect(UINT id, UINT flags, HMENU menu);
  void OnInitMenuPopupForStatus();
  void OnMenuClosed();
  void OnEndSession();
  // Tool tips and status prompts of the toolbar buttons (main_frame_toolbar.cpp).
  bool OnToolBarNotify(const NMHDR& header);
  void OnToolBarLeft();
  void OnRxLevelAdjust();
  // The font and background commands of "Screen Setup".
  void OnFontCommand(UINT id);
  void OnBackgroundCommand(UINT id);
  void ApplyReceiveFonts();
  void ApplyTransmitFonts();
  void OnTxLevelAdjust();
  void OnGeneralSetup();
  // Settings, "Contest..." (contest_command.cpp).
  void OnContest();
  logbook::Contest StoredContest() const;
  void StoreContest(const logbook::Contest& contest);
  void ApplyContest();
  // The worked-before log commands and the notice in the first status pane
  // (main_frame_worked_before.cpp).
  void RegisterWorkedBeforeCommands();
  std::string WorkedBeforeLog() const;
  void SetWorkedBeforeLog(const std::string& path);
  void OnChooseWorkedBeforeLog();
  void StartWorkedBefore();
  // Settings, "Call Colours..." (main_frame_call_colours.cpp).
  void OnCallColours();
  void ApplyCallColours();
  // The check-partial master list commands (main_frame_check_partial.cpp).
  void RegisterCheckPartialCommands();
  std::string CheckPartialFile() const;
  void SetCheckPartialFile(const std::string& path);
  void OnChooseCheckPartialFile();
  void StartCheckPartial();
  std::string JournalFolder() const;
  void SetJournalFolder(const std::string& folder);
  void OnChooseJournalFolder();
  void ShowNotice(const std::string& text, unsigned durationMs) override;
  // The first pane's text: the notice while it lasts, else `state`.
  std::string FirstPaneText(const std::string& state, int transmitState);

  EngineLink m_engine;
  EngineSharedMemory m_sharedMemory;
  EngineProcess m_engineProcess{m_engine, m_sharedMemory};
  CSplitterWnd m_splitter;
  CStatusBar m_statusBar;
  CToolBar m_toolBar;
  bool m_activated = false;
  int m_dpi = 96;  // the scale the window is laid out for, in dots per inch
  WINDOWPLACEMENT m_savedPlacement{};  // length 44 when a placement was read, 0 otherwise
  bool m_stayOnTop = false;
  int m_fixedPaneCount = 0;
  // Layout of the first status pane while a menu is open.
  UINT m_menuPaneId = 0;
  UINT m_menuPaneStyle = 0;
  int m_menuPaneWidth = -1;  // -1: nothing saved
  bool m_menuOpen = false;
  bool m_toolBarPrompt = false;  // the first pane shows a toolbar button's prompt
  std::string m_codecDeviceName;  // the Signalink's codec among the input devices
  int m_codecDeviceNumber = -1;
  std::string m_notice;             // shown in the first pane instead of the transmit state
  ULONGLONG m_noticeSince = 0;      // tick count when the notice came
  unsigned m_noticeMs = kNoticeMs;  // how long it shows at most
  int m_noticeTransmitState = -1;   // the transmit state then
};
