#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Puts text on the clipboard as CF_TEXT; false when the clipboard is busy.
bool PutOnClipboard(HWND owner, const std::string& text);
// The clipboard's CF_TEXT, or "<clipboard busy>".
std::string ClipboardText();

}  // namespace testsupport
