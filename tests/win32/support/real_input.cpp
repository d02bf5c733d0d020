/*
 * Turns keys and text into lists of strokes and feeds them, or a mouse click, to SendInput. Each
 * batch goes in one call, so other input cannot land between its events.
 */
#include "support/real_input.h"

#include <cctype>

namespace testsupport {

std::vector<Stroke> Tap(WORD key) {
  return {{key, false}, {key, true}};
}

std::vector<Stroke> Chord(WORD modifier, WORD key) {
  return {{modifier, false}, {key, false}, {key, true}, {modifier, true}};
}

std::vector<Stroke> Typing(const std::string& text) {
  std::vector<Stroke> strokes;
  for (const char character : text) {
    // Letter and digit key codes equal their upper-case ASCII codes, so 'a' and 'A' both give
    // 0x41, without Shift. The cast keeps toupper defined for negative chars.
    const auto key = static_cast<WORD>(character == ' ' ? VK_SPACE : std::toupper(static_cast<unsigned char>(character)));
    strokes.push_back({key, false});
    strokes.push_back({key, true});
  }
  return strokes;
}

bool SendStrokes(const std::vector<Stroke>& strokes) {
  std::vector<INPUT> inputs;
  for (const Stroke& stroke : strokes) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = stroke.key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(stroke.key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = stroke.up ? KEYEVENTF_KEYUP : 0;
    // These keys share scan codes with the numeric keypad; the flag tells them apart.
    if (stroke.key == VK_LEFT || stroke.key == VK_RIGHT || stroke.key == VK_HOME || stroke.key == VK_END) {
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    inputs.push_back(input);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool ClickAtScreen(POINT point) {
  // Absolute mouse co-ordinates run from 0 to 65535 over the primary screen.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // The added 1 makes up for rounding down: x 100 on a 1920 wide screen gives 3414, which scales
    // back to 100.02, while 3413 would give 99.99, pixel 99.
    input.mi.dx = MulDiv(point.x, 65536, width) + 1;
    input.mi.dy = MulDiv(point.y, 65536, height) + 1;
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

}  // namespace testsupport
