#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "console/console_host.h"
#include "framework/form_view.h"
#include "logbook/logged_contact.h"
#include "panes/pane_console.h"

class CTesselDoc;
class StationSettings;
class CSpectrumDisplay;
class CSquelchMeter;
class CSignalThread;
class CWorkedBeforeFlag;
class CCheckPartialBox;

// The console form (dialog 101) at the bottom of the main window: QSO fields,
// transmit/receive buttons, macros, the engine window buttons, the program's
// hot keys and the routing of the Edit commands to the focused control.
class CTesselView : public CFormView, public PaneConsole {
 public:
  explicit CTesselView(ConsoleHost& host);
  ~CTesselView() override;
  void OnInitialUpdate() override;

  // The signal-processing thread the console owns; null before the initial
  // update and after the window is destroyed.
  CSignalThread* SignalThread() const { return m_signalThread.get(); }
  // Stops the signal-processing thread, stores a new sound-card clock
  // adjustment and starts the thread again.
  void RestartSignalThread(int clockAdjust);

  // Start transmitting, return to receive, stop the engine's transmission at once.
  void Xmit();
  void Rcve();
  void AbortNow();
  // Logs the contact in the QSO fields to DXbase (and the journal), then
  // clears the fields when the settings ask for it; true when DXbase has it.
  bool LogQso();
  // Empties the QSO fields (reports back to 599 while "Default 599" is on)
  // and puts back the frequency in force; the call field has the focus afterwards.
  void ClearQsoInfo();
  // Where the journal "KORVEN.adi" is kept (the current folder's by default).
  void SetJournalPath(const std::string& path) { m_logSession.journalPath = path; }
  const std::string& JournalPath() const { return m_logSession.journalPath; }
  // The contest in force ("" name: none). Numbering goes on from the journal
  // at `JournalPath()`; the Exch field and the serial number show only in one.
  void SetContest(const logbook::Contest& contest);
  const logbook::Contest& CurrentContest() const { return m_logSession.contest; }
  // The number the contact in the fields sends, given to it now if it has
  // none; nothing outside a contest.
  std::optional<std::string> SerialForMacro();
  // Esc, numeric-pad plus and F1..F12, wherever they were typed.
  void HotKey(UINT virtualKey) override;
  // Macro k (0..11) of the current set: send it, or edit it.
  void SendMacro(int k);
  void EditMacro(int k);
  // Sees each macro request (send or edit) before it runs.
  std::function<void(int k, bool edit)> m_macroObserver;
  // A frequency report from the engine for the "Freq. Khz." field.
  void ShowFrequency(const std::string& text) override;
  // Runs a console command the main window's accelerators or menus reach
  // while another pane is the active view; false when it is not one.
  bool RunConsoleCommand(UINT id);

  CTesselDoc* Document() const;
  bool PreTranslateMessage(MSG& msg) override;

  // The macro set navigation.
  void PreviousMacroSet();
  void FirstMacroSet();
  void NextMacroSet();
  // The set label and the twelve captions of the current set.
  void RefreshMacroSet();

  // General Setup's change of the hidden QPSK button's text.
  void SetQpskCaption(bool lowerSideband);

  static constexpr UINT_PTR kStatusTimer = 1;
  // How long the first status pane asks for the call sign, and tells of a logged contact.
  static constexpr unsigned kSetCallSignNoticeMs = 10000;
  static constexpr unsigned kLoggedNoticeMs = 5000;
  static constexpr unsigned kTroubleNoticeMs = 30000;
  static constexpr UINT kStatusTimerMs = 500;
  static constexpr int kMacroButtons = 12;
  // Control id of macro button k.
  static constexpr UINT kMacroButtonIds[kMacroButtons] = {1017, 1019, 1021, 1022, 1024, 1027,
                                                          1023, 1028, 1029, 1030, 1031, 1032};
  // Macro button k of a control id, or -1.
  static int MacroIndexOf(UINT controlId);

  // The hidden signal-engine controls' values (read by tests and the display).
  int ReceiveFrequency() const { return m_rxFrequency; }
  int TransmitFrequency() const { return m_txFrequency; }
  bool FrequencyView() const { return m_frequencyView; }
  // The signal engine's display and squelch meter (null before the initial update).
  CSpectrumDisplay* Display() const { return m_display.get(); }
  CSquelchMeter* SquelchMeter() const { return m_squelchMeter.get(); }
  // The worked-before flag right of the call field, with its index.
  CWorkedBeforeFlag& WorkedBefore() const { return *m_workedBefore; }
  // The check-partial list beside the call field.
  CCheckPartialBox& CheckPartial() const { return *m_checkPartial; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // With no control remembered, the focus goes to the call field.
  HWND DefaultFocus() const override;
  // Every 500 ms: AFC follow-up, squelch level, a transmission a macro asked for.
  void OnStatusTimer();
  void OnDestroy();

 private:
  // The main window, as the owner of the console's dialogs.
  HWND OwnerWindow() const;
  void FocusPane(HWND pane);
  StationSettings& Settings() const;
  void RegisterMacroCommands();
  void ShowStoredMacroSet();
  void ShowMacroCaption(int k);
  // Back to receive: end marker, sent text removed.
  void EndTransmission();
  void RegisterCommands();
  // The console's commands that run whichever view is active.
  void RegisterFrameCommands();
  void RunFrameCommand(UINT id);
  void PutDefaultReports();
  // "Nr 012" right of the report fields: the number the contact has or will get.
  void ShowSerial();
  void RunMacro(int k, bool edit);

  // Edit commands (console_edit.cpp).
  void RegisterEditCommands();
  void OnEditCommand(UINT id);
  void OnUpdateEditCommand(CCmdUI& ui) const;

  // Tooltips of the macro buttons (console_tooltips.cpp).
  void CreateToolTips();
  bool OnToolTipText(NMHDR* header);

  // The hidden signal-engine controls (console_psk_controls.cpp).
  void RegisterPskCommands();
  void LoadPskValues();
  void ReadPskControls();
  void RefreshPskControls();
  // A hidden control of the form, looked up once: under Wine every
  // GetDlgItem is a round trip to the server with the form's whole child list,
  // and the status timer refreshes these controls whenever the AFC moves.
  HWND PskControl(int id);
  void SetUpDisplayTabs();
  void ReceiveFrequencyStep(int deltaHz);
  void FollowReceiveFrequency();
  void StoreReceiveFrequency();
  void StoreTransmitFrequency(int hz);
  void ClearEditFlags();
  void ResetAfcText();
  void OnFrequencyEditFocus(UINT id, bool gained);
  bool OnPskNotify(NMHDR* header);
  void Zoom(int step);
  void OnTabChanging();
  void OnTabChanged();
  void UpdateScaleLabels();
  void MoveDisplayMarker();
  bool InDisplayRect(POINT clientPoint) const;
  bool OnSetCursor(HWND hwnd, UINT hitTest);
  void OnFormClick(POINT clientPoint);
  // The display and the squelch meter (console_display.cpp).
  void CreateDisplay();
  void CreateSquelchMeter();
  void SetUpDisplay();
  void ShowViewInDisplay(int tab);
  void SaveDisplayView(int tab);
  void FeedSquelchMeter();
  void DestroyDisplay();

  // Console key table (console_keys.cpp): true when the key is swallowed.
  bool PreTranslateConsoleKey(MSG& msg);
  // Whether the control with the focus is one of the QSO fields.
  bool QsoFieldHasFocus() const;

  ConsoleHost& m_host;
  // Bound values of the hidden controls.
  int m_rxFrequency = 0;
  int m_txFrequency = 0;
  int m_pskModeIndex = 0;  // 0 QPSK, 1 BPSK
  bool m_afc = false;
  bool m_net = false;
  bool m_slowDisplay = false;
  bool m_rxEditing = false;  // the receive frequency edit has the focus
  bool m_txEditing = false;  // the transmit frequency edit has the focus
  bool m_frequencyView = false;
  int m_previousTab = 0;
  HWND m_displayRect = nullptr;  // placeholder 1004 (the call field shares its id)
  std::unordered_map<int, HWND> m_pskControls;  // found so far, by id
  HWND m_toolTip = nullptr;
  std::string m_toolTipText;  // kept alive while the tooltip shows it
  HCURSOR m_classCursor = nullptr;
  HCURSOR m_crossCursor = nullptr;
  UINT_PTR m_statusTimer = 0;
  std::unique_ptr<CSpectrumDisplay> m_display;
  std::unique_ptr<CSquelchMeter> m_squelchMeter;
  std::unique_ptr<CSignalThread> m_signalThread;
  // The contact in the fields, until they are cleared, and the journal.
  logbook::LogSession m_logSession;
  // The frequency the engine last reported ("" while it reports none).
  std::string m_reportedFrequency;
  std::unique_ptr<CWorkedBeforeFlag> m_workedBefore;
  std::unique_ptr<CCheckPartialBox> m_checkPartial;  // hands the field texts on to m_workedBefore
};
