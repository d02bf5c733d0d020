#include "capture/capture_commands.h"

#include <richedit.h>

#include <algorithm>
#include <vector>

#include "capture/capture_word.h"
#include "capture/qso_field_edit.h"
#include "document/tessel_doc.h"
#include "resource.h"

namespace capture {

namespace {

struct Selection {
  long start = 0;
  long end = 0;
  long Length() const { return end - start; }
};

long TextLength(HWND edit) {
  return static_cast<long>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
}

Selection CurrentSelection(HWND edit) {
  CHARRANGE range{};
  SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  const long length = TextLength(edit);
  const long start = std::clamp(static_cast<long>(range.cpMin), 0L, length);
  return Selection{start, std::clamp(static_cast<long>(range.cpMax), start, length)};
}

// The text of the capture window and where it begins in the received text.
struct WindowRead {
  long begin = 0;
  std::string text;
};

// Selects the capture window and reads its text. The control will not start
// a selection between a line's CR and LF: it starts at the CR, so the window
// read begins where the control put the selection, not where it was asked to.
WindowRead ReadWindow(HWND edit, const CaptureWindow& window) {
  CHARRANGE range{window.begin, window.end};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARRANGE selected{};
  SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selected));
  // The selected text comes without a size limit; line breaks may come back as
  // two characters for one position, so there is room for twice the window.
  const size_t room = static_cast<size_t>(window.end - window.begin) * 2 + 2;
  std::vector<char> text(room, '\0');
  const LRESULT copied = SendMessageA(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
  return WindowRead{selected.cpMin, std::string(text.data(), std::min(static_cast<size_t>(copied > 0 ? copied : 0), room - 1))};
}

// Selects the capture window around the selection, reads it and finds the word.
std::string TakeWord(HWND edit, const Selection& selection, Delimiters set) {
  const WindowRead window = ReadWindow(edit, WindowFor(selection.start, selection.end, TextLength(edit)));
  return WordAroundSelection(window.text, window.begin, selection.start, selection.end, set);
}

// The word a double-click at `point` (client co-ordinates) selected. Some
// rich-edit versions select a word of the next line when the clicked word
// ends its line, so a selection that does not hold the character under the
// pointer is replaced by the word around that character.
Selection DoubleClickedWord(HWND edit, LPARAM point) {
  const Selection selected = CurrentSelection(edit);
  POINTL at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  const long under = static_cast<long>(SendMessageA(edit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
  if (under < 0 || under >= TextLength(edit) || (under >= selected.start && under < selected.end)) return selected;
  const WindowRead window = ReadWindow(edit, WindowFor(under, under + 1, TextLength(edit)));
  const CaptureWindow word = WordBounds(window.text, window.begin, under, under + 1, Delimiters::kWord);
  Selection selection{word.begin, word.end};
  CHARRANGE range{selection.start, selection.end};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return selection;
}

CQsoFieldEdit* FieldControl(CTesselDoc& document, int control) {
  return document.m_pFields[static_cast<size_t>(control)];
}

void SetField(CTesselDoc& document, int control, const std::string& text) {
  if (CQsoFieldEdit* field = FieldControl(document, control)) field->SetText(text);
}

struct CommandField {
  UINT command;
  Field field;
  int control;
};

constexpr CommandField kCommandFields[] = {
    {ID_CAPTURE_NAME, Field::kName, CTesselDoc::kCtlName},
    {ID_CAPTURE_NOTES, Field::kNotes, CTesselDoc::kCtlNotes},
    {ID_CAPTURE_QTH, Field::kQth, CTesselDoc::kCtlQth},
    {ID_CAPTURE_STATE, Field::kState, CTesselDoc::kCtlState},
    {ID_CAPTURE_CALL, Field::kCall, CTesselDoc::kCtlCall},
    {ID_CAPTURE_GRID, Field::kGrid, CTesselDoc::kCtlGrid},
    {ID_CAPTURE_IOTA, Field::kIota, CTesselDoc::kCtlIota},
    {ID_CAPTURE_RSTR, Field::kRstr, CTesselDoc::kCtlRstr},
    {ID_CAPTURE_RSTS, Field::kRsts, CTesselDoc::kCtlRsts},
    {ID_CAPTURE_EXCH, Field::kExch, CTesselDoc::kCtlExch},
};

}  // namespace

bool OnDoubleClick(HWND receiveEdit, CTesselDoc& document, LPARAM point) {
  const Selection selection = DoubleClickedWord(receiveEdit, point);
  const std::string word = TakeWord(receiveEdit, selection, Delimiters::kWord);
  if (selection.Length() <= 1) return false;
  const DoubleClickResult result = ClassifyDoubleClick(WithoutTrailingWhiteSpace(word), document.m_inContest);
  if (result.exchange) SetField(document, CTesselDoc::kCtlExch, *result.exchange);
  if (result.rstr) SetField(document, CTesselDoc::kCtlRstr, *result.rstr);
  if (result.iota) SetField(document, CTesselDoc::kCtlIota, *result.iota);
  if (result.grid) SetField(document, CTesselDoc::kCtlGrid, *result.grid);
  if (result.call) SetField(document, CTesselDoc::kCtlCall, *result.call);
  if (result.openMenu) {
    // The word the double-click selected is the selection again for the menu's commands.
    CHARRANGE range{selection.start, selection.end};
    SendMessageA(receiveEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  return result.openMenu;
}

void OnMenuCommand(HWND receiveEdit, CTesselDoc& document, UINT commandId, std::string& captureWord) {
  const CommandField* target = nullptr;
  for (const CommandField& entry : kCommandFields) {
    if (entry.command == commandId) target = &entry;
  }
  if (!target) return;
  const Selection selection = CurrentSelection(receiveEdit);
  if (selection.Length() == 0) return;
  captureWord = TakeWord(receiveEdit, selection, target->field == Field::kQth ? Delimiters::kQth : Delimiters::kWord);
  if (selection.Length() > 1) captureWord = WithoutTrailingWhiteSpace(captureWord);
  const auto text = MenuCaptureText(target->field, captureWord, selection.Length());
  if (!text) return;
  if (target->field == Field::kState) captureWord = *text;
  if (target->field == Field::kIota && text->empty()) document.m_fieldTexts[CTesselDoc::kIota].clear();
  SetField(document, target->control, *text);
}

}  // namespace capture
