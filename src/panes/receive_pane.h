#pragma once

#include <windows.h>
#include <richedit.h>

#include <ctime>
#include <string>
#include <string_view>

#include "document/font_record.h"
#include "document/received_text_source.h"
#include "framework/view.h"
#include "panes/held_text_ring.h"

class CTesselDoc;
class StationSettings;

// The receive text control: read-only rich edit showing what the engine
// decodes. Characters are held back while the operator keeps a selection.
class CRcvEdit : public CWnd, public ReceivedTextSource {
 public:
  static constexpr UINT kControlId = 1002;
  static constexpr UINT_PTR kHoldTimerId = 6;
  static constexpr UINT kHoldTimerMs = 10000;

  bool Create(HWND parent, const RECT& rect, CTesselDoc* document);

  // Rebuilds the receive format (font A, colour A) and the echo format
  // (font B, colour B) and sets the background.
  void SetFonts(const FontRecord& receiveFont, const FontRecord& echoFont, COLORREF receiveColour,
                COLORREF echoColour, COLORREF background);
  void SetBackground(COLORREF background);
  // set-fonts with the station settings' receive font, transmit font, colours and background.
  void ApplySettingsFonts(const StationSettings& settings);
  // Characters received from the engine, in order: each shown at the end,
  // or held while the operator keeps a selection; the text they add is
  // inserted at once.
  void AppendAll(std::string_view characters);
  // The start or end marker of a transmission, stamped with the current time.
  void WriteTxMarker(bool echo, bool started, bool localTime);
  // The same with a given broken-down time (UTC, or local when `localTime`).
  void WriteTxMarkerAt(bool echo, bool started, bool localTime, const std::tm& time);
  void Clear();
  // Copies the selection, lets held text go at the next character, and
  // gives the focus to the transmit pane.
  void Copy();
  bool CanCopy() const;
  // The whole text as the control holds it (what "Save Rx Text" writes).
  std::string AllText() const override;
  // Menu 131 with its items enabled or greyed as now; the caller destroys it.
  HMENU LoadContextMenu() const;
  // The capture commands of the right-click menu (32807..32815): the word
  // around the selection goes into its QSO field.
  void OnCaptureCommand(UINT commandId);
  // After the control's own double-click: the word goes to the field it fits,
  // or, holding no digit, the capture menu opens.
  void OnDoubleClick(WPARAM keys, LPARAM point);

  bool PreTranslateMessage(MSG& msg) override;

  int HeldCount() const { return m_held.Count(); }
  bool ReleasePending() const { return m_releasePending != 0; }
  UINT_PTR HoldTimer() const { return m_holdTimer; }
  const CHARFORMATA& ReceiveFormat() const { return m_receiveFormat; }
  const CHARFORMATA& EchoFormat() const { return m_echoFormat; }

  int m_slashZero = 0;
  std::string m_captureWord;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // One received character under those rules.
  void Append(unsigned char character);
  void ShowHeld();
  void Show(unsigned char character);
  void InsertAtEnd(const std::string& text);
  // Inserts the text collected during AppendAll.
  void FlushCollected();
  // The operator keeps a non-empty selection.
  bool OperatorHoldsSelection();
  void ReleaseSelection();
  void OnHoldTimer();
  HWND TransmitWindow() const;

  CTesselDoc* m_document = nullptr;
  int m_releasePending = 0;
  HeldTextRing m_held;
  int m_ctrlHeld = 0;
  int m_lastLineCount = 0;
  CHARFORMATA m_receiveFormat{};
  CHARFORMATA m_echoFormat{};
  // What received text is shown in: the echo format from a start marker to
  // the end marker (or a clear), the receive format otherwise. Set on every insertion,
  // since the control gives text at the start of a line the format of what
  // follows it, not of the marker before it.
  bool m_inTransmission = false;
  UINT_PTR m_holdTimer = 0;
  bool m_collecting = false;  // inside AppendAll: insertions wait in m_collected
  std::string m_collected;
};

// The top pane of the main window.
class CRcvView : public CView {
 public:
  void OnInitialUpdate() override;
  CRcvEdit* Edit() { return &m_edit; }

 protected:
  void OnSize(int width, int height) override;
  // The view's focus belongs to its text control.
  HWND DefaultFocus() const override { return m_edit.m_hWnd; }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CRcvEdit m_edit;
};
