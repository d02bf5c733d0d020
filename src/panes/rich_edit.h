#pragma once

#include <windows.h>
#include <richedit.h>

#include <string>

#include "document/font_record.h"

// Small helpers around the rich-edit 1.0 control ("RICHEDIT", RICHED32.DLL)
// shared by the receive and transmit panes.
namespace richedit {

inline constexpr char kClassName[] = "RICHEDIT";
// Text the panes accept before the control refuses more: as good as no limit
// (the control's own default is 32,767 characters).
inline constexpr LPARAM kTextLimit = 0x7FFFFFFE;
inline constexpr WPARAM kDefaultFormat = 0;    // SCF_DEFAULT
inline constexpr WPARAM kSelectionFormat = 1;  // SCF_SELECTION
inline constexpr LONG kTwipsPerPoint = 20;
inline constexpr LONG kBoldAbove = 500;        // font weights above this are bold

// Loads the library that registers the control class; true when the class exists.
bool EnsureLoaded();

// Creates a rich-edit child, lifts its text limit, and returns its handle (null on failure).
HWND Create(HWND parent, const RECT& rect, DWORD style, UINT id);

// A character format from a font (height stored as minus the point size) and a
// colour, over the control's default format so unmasked fields are valid.
CHARFORMATA MakeFormat(HWND edit, const FontRecord& font, COLORREF colour);

LONG TextLength(HWND edit);
CHARRANGE Selection(HWND edit);
void Select(HWND edit, LONG from, LONG to);
// Replaces the selection without an undo step.
void ReplaceSelection(HWND edit, const std::string& text);
void ApplyToSelection(HWND edit, const CHARFORMATA& format);
// Characters from..to (to excluded), as the control gives them.
std::string TextRange(HWND edit, LONG from, LONG to);
// The whole text, exactly as many bytes as the control reports for its length.
std::string AllText(HWND edit);
// Holds the control's painting while many format changes are made (each
// would otherwise repaint at once); the whole control is painted again once
// when the holder goes, if anything changed.
class PaintingHeld {
 public:
  explicit PaintingHeld(HWND edit);
  ~PaintingHeld();
  PaintingHeld(const PaintingHeld&) = delete;
  PaintingHeld& operator=(const PaintingHeld&) = delete;

 private:
  HWND m_edit;
};

// The menu resource's first submenu is what is shown; destroy the returned top menu.
HMENU LoadContextMenu(UINT menuId);
void TrackContextMenu(HMENU menu, HWND owner, LPARAM clientPoint);

}  // namespace richedit
