#pragma once

#include <windows.h>
#include <richedit.h>

#include <atomic>

#include "document/font_record.h"
#include "framework/view.h"
#include "panes/transmit_pane_host.h"

class StationSettings;

// The transmit text control: the operator's text waiting to be sent. Each
// request for more characters (message 2025) hands every unsent character
// to the engine and recolours it as sent. While no signal engine runs to
// ask, a timer of its own asks at the engine's pace instead.
class CXmitEdit : public CWnd {
 public:
  static constexpr UINT kControlId = 1003;
  static constexpr UINT kOwnPacingMs = 372;  // one block of 4096 samples at 11025 Hz

  // The pump runs only while `transmitState` is 1.
  bool Create(HWND parent, const RECT& rect, TransmitPaneHost& host, const std::atomic<int>& transmitState);

  // Rebuilds the unsent format (font A, colour A) and the sent format
  // (font B, colour B), sets the background; all text counts as unsent again.
  void SetFonts(const FontRecord& unsentFont, const FontRecord& sentFont, COLORREF unsentColour,
                COLORREF sentColour, COLORREF background);
  void SetBackground(COLORREF background);
  // set-fonts with the station settings' transmit font, sent-text font, colours and background.
  void ApplySettingsFonts(const StationSettings& settings);
  // The character pump: every unsent character to the engine, in order.
  void SendUnsent();
  // After a transmission: only the unsent text stays.
  void RemoveSentText();
  void Clear();

  // The right-click menu's commands and their enable tests.
  bool HasSelection() const;
  bool CanPaste() const;
  bool CanUndo() const;
  void ClearSelection();
  void Cut();
  void Paste();
  void Undo();
  // Menu 132 with its items enabled or greyed as now; the caller destroys it.
  HMENU LoadContextMenu() const;

  bool PreTranslateMessage(MSG& msg) override;
  // The control's update notification (reflected by the view).
  void OnUpdate();

  LONG SentPosition() const { return m_sentPosition; }
  bool OwnPacing() const { return m_ownPacing; }
  const CHARFORMATA& UnsentFormat() const { return m_unsentFormat; }
  const CHARFORMATA& SentFormat() const { return m_sentFormat; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Esc, F1..F12 and numeric-pad plus, for the console.
  void OnHotKey(UINT virtualKey);
  void PostCharacter(unsigned char character) const;
  void SetSelectionShown(bool shown);
  void SetOwnPacing(bool on);

  TransmitPaneHost* m_host = nullptr;
  const std::atomic<int>* m_transmitState = nullptr;
  bool m_ownPacing = false;
  int m_pumpBusy = 0;
  CHARFORMATA m_unsentFormat{};
  CHARFORMATA m_sentFormat{};
  LONG m_sentPosition = 0;
  // A stop mark (backslash) has gone to the engine: what follows belongs to
  // the next transmission and waits until this one has ended.
  bool m_heldAtStop = false;
};

// The middle pane of the main window.
class CXmitView : public CView {
 public:
  explicit CXmitView(TransmitPaneHost& host) : m_host(host) {}
  void OnInitialUpdate() override;
  CXmitEdit* Edit() { return &m_edit; }

 protected:
  void OnSize(int width, int height) override;
  // The view's focus belongs to its text control.
  HWND DefaultFocus() const override { return m_edit.m_hWnd; }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  TransmitPaneHost& m_host;
  CXmitEdit m_edit;
};
