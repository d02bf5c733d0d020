#pragma once

// Keyboard and mouse input through the system's input queue (SendInput), as
// the operator's hands give it: it reaches the foreground window's focus, or
// the window under the mouse, like real input does.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

struct Stroke {
  WORD key;
  bool up;
};

// A key pressed and released.
std::vector<Stroke> Tap(WORD key);
// `modifier` held while `key` is tapped (Alt + X: Chord(VK_MENU, 'X')).
std::vector<Stroke> Chord(WORD modifier, WORD key);
// Letters, digits and blanks as they are typed (letters in lower case).
std::vector<Stroke> Typing(const std::string& text);

// Sends the strokes; true when the system took every one.
bool SendStrokes(const std::vector<Stroke>& strokes);
// Moves the mouse to a point on the screen and clicks the left button there.
bool ClickAtScreen(POINT point);

}  // namespace testsupport
