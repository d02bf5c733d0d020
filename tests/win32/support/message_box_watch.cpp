#include "support/message_box_watch.h"

namespace {

constexpr UINT kPollMs = 50;
constexpr char kDialogClass[] = "#32770";
constexpr int kMessageTextId = 0xFFFF;  // the static control holding a message box's text
constexpr int kTextLimit = 4096;

std::string TextOf(HWND window, int id) {
  std::string text(kTextLimit, '\0');
  text.resize(GetDlgItemTextA(window, id, text.data(), kTextLimit));
  return text;
}

}  // namespace

MessageBoxWatch* MessageBoxWatch::s_current = nullptr;

MessageBoxWatch::MessageBoxWatch(int answer) : m_answer(answer) {
  s_current = this;
  m_timer = SetTimer(nullptr, 0, kPollMs, &MessageBoxWatch::OnTimer);
}

MessageBoxWatch::~MessageBoxWatch() {
  KillTimer(nullptr, m_timer);
  s_current = nullptr;
}

void CALLBACK MessageBoxWatch::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (s_current) EnumThreadWindows(GetCurrentThreadId(), &MessageBoxWatch::CloseIfBox, 0);
}

BOOL CALLBACK MessageBoxWatch::CloseIfBox(HWND window, LPARAM) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (lstrcmpA(className, kDialogClass) != 0 || !IsWindowVisible(window)) return TRUE;
  char caption[256] = {};
  GetWindowTextA(window, caption, sizeof caption);
  s_current->m_boxes.push_back({caption, TextOf(window, kMessageTextId)});
  const int button = GetDlgItem(window, s_current->m_answer) ? s_current->m_answer : IDOK;
  SendMessageA(window, WM_COMMAND, button, 0);
  return TRUE;
}
