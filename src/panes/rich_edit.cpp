#include "panes/rich_edit.h"

#include <cstring>
#include <vector>

#include "framework/window.h"

static_assert(sizeof(LOGFONTA) == sizeof(FontRecord), "FontRecord is laid out like LOGFONTA");
static_assert(sizeof(CHARFORMATA) == 60, "the panes' character formats are CHARFORMAT records of 60 bytes");

namespace richedit {
namespace {
constexpr char kLibrary[] = "RICHED32.DLL";
constexpr DWORD kFormatMask =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET;
}  // namespace

bool EnsureLoaded() {
  static const HMODULE library = LoadLibraryA(kLibrary);
  return library != nullptr;
}

HWND Create(HWND parent, const RECT& rect, DWORD style, UINT id) {
  if (!EnsureLoaded()) return nullptr;
  HWND edit = CreateWindowExA(0, kClassName, "", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                              AppInstance(), nullptr);
  if (edit) SendMessageA(edit, EM_EXLIMITTEXT, 0, kTextLimit);
  return edit;
}

CHARFORMATA MakeFormat(HWND edit, const FontRecord& font, COLORREF colour) {
  LOGFONTA logFont{};
  std::memcpy(&logFont, &font, sizeof logFont);

  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageA(edit, EM_GETCHARFORMAT, kDefaultFormat, reinterpret_cast<LPARAM>(&format));
  format.cbSize = sizeof format;
  format.dwMask = kFormatMask;
  format.crTextColor = colour;
  format.yHeight = -logFont.lfHeight * kTwipsPerPoint;
  format.bCharSet = logFont.lfCharSet;
  format.dwEffects = 0;
  if (logFont.lfItalic) format.dwEffects |= CFE_ITALIC;
  if (logFont.lfUnderline) format.dwEffects |= CFE_UNDERLINE;
  if (logFont.lfStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
  if (logFont.lfWeight > kBoldAbove) format.dwEffects |= CFE_BOLD;
  format.bPitchAndFamily = logFont.lfPitchAndFamily;
  std::memcpy(format.szFaceName, logFont.lfFaceName, sizeof format.szFaceName);
  format.szFaceName[sizeof format.szFaceName - 1] = '\0';
  return format;
}

LONG TextLength(HWND edit) {
  return static_cast<LONG>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
}

CHARRANGE Selection(HWND edit) {
  CHARRANGE range{};
  SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

void Select(HWND edit, LONG from, LONG to) {
  CHARRANGE range{from, to};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void ReplaceSelection(HWND edit, const std::string& text) {
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void ApplyToSelection(HWND edit, const CHARFORMATA& format) {
  SendMessageA(edit, EM_SETCHARFORMAT, kSelectionFormat, reinterpret_cast<LPARAM>(&format));
}

PaintingHeld::PaintingHeld(HWND edit) : m_edit(edit) {
  SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0);
}

PaintingHeld::~PaintingHeld() {
  SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(m_edit, nullptr, FALSE);
}

std::string TextRange(HWND edit, LONG from, LONG to) {
  if (to <= from) return {};
  std::vector<char> buffer(static_cast<size_t>(to - from) + 1, '\0');
  TEXTRANGEA range{{from, to}, buffer.data()};
  const LRESULT copied = SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  const size_t count = copied > 0 ? static_cast<size_t>(copied) : 0;
  return std::string(buffer.data(), count < buffer.size() ? count : buffer.size() - 1);
}

std::string AllText(HWND edit) {
  const LONG length = TextLength(edit);
  std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const LRESULT copied = SendMessageA(edit, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  const size_t count = copied > 0 ? static_cast<size_t>(copied) : 0;
  return std::string(buffer.data(), count < buffer.size() ? count : buffer.size() - 1);
}

HMENU LoadContextMenu(UINT menuId) {
  return LoadMenuA(AppInstance(), MAKEINTRESOURCEA(menuId));
}

void TrackContextMenu(HMENU menu, HWND owner, LPARAM clientPoint) {
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!popup) return;
  POINT point{static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
  ClientToScreen(owner, &point);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
}

}  // namespace richedit
