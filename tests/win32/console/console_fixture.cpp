#include "console_fixture.h"

#include "support/clipboard.h"

#include <cstring>
#include <string>

namespace consoletest {

void ConsoleTest::SetUp() {
  if (WritesSettings()) {
    StationSettings settings;
    settings.ApplyDefaults();
    AdjustSettings(settings);
    ASSERT_TRUE(settings.Write(m_folder.File("Settings.dat")));
  }
  PanesTest::SetUp();
  ASSERT_NE(m_doc->m_pConsole, nullptr);
  // A macro that includes a missing file would stop a key test in its
  // message box; these tests watch the macro requests, not the include.
  for (std::string& text : m_doc->m_pSettings->macroTexts) {
    if (text.find('<') != std::string::npos) text = "BRAG";
  }
  Console().m_macroObserver = [this](int k, bool edit) { m_macros.push_back({k, edit}); };
}

void ConsoleTest::Press(HWND window, UINT virtualKey, unsigned modifiers) {
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  BYTE held[256];
  std::memcpy(held, saved, sizeof held);
  held[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
  held[VK_CONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
  held[VK_MENU] = (modifiers & kAlt) ? 0x80 : 0;
  SetKeyboardState(held);
  // F10 comes as a system key like the Alt combinations.
  const bool system = ((modifiers & kAlt) && !(modifiers & kCtrl)) || virtualKey == VK_F10;
  const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
  LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode) << 16);
  if (modifiers & kAlt) lParam |= 1 << 29;
  PostMessageA(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, lParam);
  Pump();
  lParam |= (1 << 30) | (1u << 31);
  PostMessageA(window, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, lParam);
  Pump();
  SetKeyboardState(saved);
}

void ConsoleTest::ClickInto(HWND window) {
  SendMessageA(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame->m_hWnd),
               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  SetFocus(window);
  Pump();
}

std::vector<std::int32_t> ConsoleTest::TransmitCodes() const {
  std::vector<std::int32_t> values;
  for (const panestest::EngineMessage& message : m_engine.Messages()) {
    if (message.code == 3) values.push_back(message.value);
  }
  return values;
}

void ConsoleTest::PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(testsupport::PutOnClipboard(nullptr, text));
}

std::string ConsoleTest::ClipboardText() { return testsupport::ClipboardText(); }

}  // namespace consoletest
