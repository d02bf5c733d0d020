#include "operator_actions.h"

#include <gtest/gtest.h>

#include "control_ids.h"
#include "korven_session.h"
#include "support/message_pump.h"

namespace e2e {

namespace {

using namespace e2e::control;
constexpr int kMessageText = 0xFFFF;
constexpr char kLoggerProgram[] = "dxbase_standin.exe";
constexpr char kLoggerClass[] = "DXbase";
constexpr char kAppTitle[] = "KORVEN";
}  // namespace

void TypeInto(HWND field, const std::string& text) {
  SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // With everything selected, the first character replaces the old content; an empty `text`
  // therefore leaves the field as it was, only selected.
  SendMessageA(field, EM_SETSEL, 0, -1);
  // The cast keeps characters above 0x7F from being sign-extended in WPARAM.
  for (const char key : text) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 1);
}

void ClickButton(HWND form, int id) {
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(form, id)));
}

std::string OutcomeOfLogging(HWND callField, DWORD waitMs) {
  std::string message;
  EXPECT_TRUE(testsupport::PumpUntil(
      [&] {
        // The box is looked for before the field, so a message is still caught and answered when
        // the call field is empty as well.
        HWND box = FindWindowA("#32770", kAppTitle);
        if (box && IsWindowVisible(box)) {
          message = WindowText(GetDlgItem(box, kMessageText));
          PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
          return true;
        }
        return WindowText(callField).empty();
      },
      waitMs));
  if (!message.empty()) {
    EXPECT_TRUE(testsupport::PumpUntil([] { return FindWindowA("#32770", kAppTitle) == nullptr; }, waitMs));
  }
  return message;
}

bool EditMacro(HWND mainWindow, int buttonId, int k, const std::string& title, const std::string& text,
               DWORD waitMs) {
  HWND button = FindChildByIdAndClass(mainWindow, buttonId, "Button");
  RECT rect{};
  GetWindowRect(button, &rect);
  PostMessageA(GetParent(button), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button),
               MAKELPARAM(rect.left + 4, rect.top + 4));
  // For k = 4 this gives "F4 Set 1   Macro Setup Menu"; the lookup needs the exact title, its
  // three spaces included.
  const std::string caption = "F" + std::to_string(k) + " Set 1   Macro Setup Menu";
  HWND setup = nullptr;
  if (!testsupport::PumpUntil(
          [&] { return (setup = FindWindowA("#32770", caption.c_str())) != nullptr && IsWindowVisible(setup); },
          waitMs))
    return false;
  SendMessageA(GetDlgItem(setup, kMacroTitleEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
  SendMessageA(GetDlgItem(setup, kMacroTextEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  PostMessageA(setup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(setup, IDOK)));
  return testsupport::PumpUntil([&] { return FindWindowA("#32770", caption.c_str()) == nullptr; }, waitMs);
}

std::unique_ptr<testsupport::ChildProcess> StartLogger(const KorvenSession& session, DWORD waitMs) {
  const testsupport::ScratchFolder& folder = session.Folder();
  if (!testsupport::CopyProgram(kLoggerProgram, folder.Path(), kLoggerProgram)) return nullptr;
  // The quotes keep a folder path with spaces together as one program name.
  auto logger = std::make_unique<testsupport::ChildProcess>("\"" + folder.File(kLoggerProgram) + "\"", folder.Path());
  if (!logger->Started() ||
      !testsupport::PumpUntil([] { return FindWindowA(kLoggerClass, nullptr) != nullptr; }, waitMs))
    return nullptr;
  return logger;
}

bool TellLogger(UINT message, WPARAM wParam, DWORD waitMs) {
  DWORD_PTR result = 0;
  // Success is the call's own return value; the window's reply in `result` is ignored, so a reply
  // of 0 still counts as an answer.
  return SendMessageTimeoutA(FindWindowA(kLoggerClass, nullptr), message, wParam, 0, SMTO_NORMAL, waitMs, &result) != 0;
}

}  // namespace e2e
