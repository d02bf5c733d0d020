#pragma once

#include <windows.h>
#include <richedit.h>

#include <string>

#include "capture/field_rules.h"
#include "capture/qso_field_observer.h"
#include "document/tessel_doc.h"
#include "framework/window.h"

// One QSO field on the console form: a single-line rich-edit control that
// reshapes its text after every change and copies the result into the
// document's QSO field texts. The ten field classes below differ only in
// their ids, limits and reshaping.
class CQsoFieldEdit : public CWnd {
 public:
  static constexpr char kDefaultReport[] = "599";

  // Creates the control as child `id` of `parent` over `rect` (parent co-ordinates).
  bool Create(CTesselDoc* document, HWND parent, const RECT& rect);

  // Focuses the field, selects all and replaces it by `text` (not undoable).
  void SetText(const std::string& text);
  void ClearText() { SetText(std::string()); }
  // Replaces the whole text by the clipboard's; the focus does not move.
  void PasteReplace();
  // Replaces the whole text by `text` without moving the focus: the new text
  // counts as all that was inserted, so an unfocused field keeps all of it.
  void ReplaceWholeText(const std::string& text);

  // For the parent window's WM_COMMAND: true when the sender is a QSO field,
  // which has then handled its own notification. The parent must not route
  // such a message as a command (the notes field shares its id with a button).
  static bool ReflectNotification(WPARAM wParam, LPARAM lParam);

  // Told of each text the field settles on from now on; null for none.
  void SetObserver(QsoFieldObserver* observer) { m_observer = observer; }

  UINT ControlId() const { return m_controlId; }
  qso_field::FieldKind Kind() const { return m_kind; }

 protected:
  CQsoFieldEdit(qso_field::FieldKind kind, UINT controlId, CTesselDoc::FieldText text)
      : m_kind(kind), m_controlId(controlId), m_textIndex(text) {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Replaces the current selection; neither focus nor selection changes first.
  void ReplaceSelection(const std::string& text);

 private:
  void OnUpdate();
  void Normalise();
  void Reject();
  void ApplyFieldFormat();
  std::string Text() const;

  const qso_field::FieldKind m_kind;
  const UINT m_controlId;
  const CTesselDoc::FieldText m_textIndex;
  CTesselDoc* m_pDocument = nullptr;
  QsoFieldObserver* m_observer = nullptr;
  std::string m_lastText;  // the text after the last reshaping; its length is the previous length
  CHARFORMATA m_fieldFormat{};
  bool m_updating = false;  // changes made while reshaping start no other reshaping
  int m_messageDepth = 0;      // nesting of this control's own messages
};

class CCallFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1004;
  CCallFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kCall, kControlId, CTesselDoc::kCall) {}
};

class CNameFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1065;
  CNameFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kName, kControlId, CTesselDoc::kName) {}
};

class CRstsFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1068;
  CRstsFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kRsts, kControlId, CTesselDoc::kRsts) {}
  // The field holds 599 afterwards, whatever it held or had selected; the focus stays where it is.
  void InsertDefaultReport() { ReplaceWholeText(kDefaultReport); }
};

class CRstrFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1067;
  CRstrFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kRstr, kControlId, CTesselDoc::kRstr) {}
  // The field holds 599 afterwards, whatever it held or had selected; the focus stays where it is.
  void InsertDefaultReport() { ReplaceWholeText(kDefaultReport); }
};

class CFreqFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1069;
  CFreqFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kFreq, kControlId, CTesselDoc::kFreq) {}
};

class CQthFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1074;
  CQthFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kQth, kControlId, CTesselDoc::kQth) {}
};

class CStateFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1080;
  CStateFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kState, kControlId, CTesselDoc::kState) {}
};

class CGridFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1081;
  CGridFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kGrid, kControlId, CTesselDoc::kGrid) {}
};

class CIotaFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1082;
  CIotaFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kIota, kControlId, CTesselDoc::kIota) {}
};

class CNotesFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1083;
  CNotesFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kNotes, kControlId, CTesselDoc::kNotes) {}
};

// The exchange received in a contest (a serial number, a state, a zone).
class CExchFieldEdit : public CQsoFieldEdit {
 public:
  static constexpr UINT kControlId = 1112;
  CExchFieldEdit() : CQsoFieldEdit(qso_field::FieldKind::kExch, kControlId, CTesselDoc::kExch) {}
};
