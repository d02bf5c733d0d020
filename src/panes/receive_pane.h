#pragma once

#include <windows.h>
#include <richedit.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/font_record.h"
#include "document/received_text_source.h"
#include "framework/view.h"
#include "panes/call_mark_source.h"
#include "panes/call_marks.h"
#include "panes/held_text_ring.h"
#include "panes/rich_edit.h"

class CTesselDoc;
class StationSettings;

// The receive text control: read-only rich edit showing what the engine
// decodes. Characters are held back while the operator keeps a selection.
class CRcvEdit : public CWnd, public ReceivedTextSource {
 public:
  static constexpr UINT kControlId = 1002;
  static constexpr UINT_PTR kHoldTimerId = 6;
  static constexpr UINT kHoldTimerMs = 10000;
  // Marked calls, light enough for the default black background and apart
  // from the default green of received and yellow of sent text.
  static constexpr COLORREF kDefaultDupeColour = RGB(255, 64, 64);
  static constexpr COLORREF kDefaultWorkedColour = RGB(0, 255, 255);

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

  // Call signs in the received text are shown in the dupe or worked-before
  // colour by what `source` says of them; without one nothing is marked.
  void SetCallMarkSource(std::unique_ptr<CallMarkSource> source);
  // The colours of marked calls; the calls marked already take them. Each is
  // shown blended towards black or white where it would not read well on the
  // background.
  void SetCallColours(COLORREF dupe, COLORREF worked);
  // Marks the calls of the last stretch of text again (the log or the band
  // changed), and those that arrived while the log was not ready.
  void RemarkRecent();
  COLORREF DupeColour() const { return m_dupeColour; }
  COLORREF WorkedColour() const { return m_workedColour; }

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

  // A call word shown in a mark's colour, and the colour it was received in.
  struct MarkedCall {
    long begin;
    long end;
    call_marks::CallMark mark;
    COLORREF received;
  };
  // Marks the words completed by the text just inserted from `insertedFrom`.
  void MarkNewWords(long insertedFrom);
  // Marks the calls of text position `from` on; the selection stays as it is.
  void MarkFrom(long from);
  // Words from `insertedFrom` on were inserted at once, in one format.
  // Paints the words by their marks; painting is held from the first change on.
  void MarkWords(const std::vector<call_marks::CallWord>& words, long insertedFrom,
                 std::optional<richedit::PaintingHeld>& held);
  void SetSelectionColour(COLORREF colour);
  void PaintCall(MarkedCall& call, call_marks::CallMark mark);
  COLORREF ColourOf(call_marks::CallMark mark, COLORREF received) const;
  // `colour`, or a blend of it that reads well on the background.
  COLORREF ReadableColour(COLORREF colour) const;
  void ForgetMarksFrom(long length);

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

  std::unique_ptr<CallMarkSource> m_callMarks;
  COLORREF m_dupeColour = kDefaultDupeColour;
  COLORREF m_workedColour = kDefaultWorkedColour;
  COLORREF m_background = RGB(0, 0, 0);
  long m_scanFrom = 0;  // text before it is scanned for calls
  call_marks::TextRegion m_scanRegion = call_marks::TextRegion::kReceived;
  long m_unmarkedFrom = -1;  // first call that arrived before the log was ready, or -1
  std::vector<MarkedCall> m_marked;  // in text order, the last stretch of text only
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
