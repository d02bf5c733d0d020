#pragma once

// Plays the operator in a modal dialog: a thread timer runs one step per
// tick while a dialog box of this thread is open.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Steps run one per timer tick while a modal dialog of this thread is open.
class OperatorScript {
 public:
  using Step = std::function<void(HWND dialog)>;

  explicit OperatorScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
    s_current = this;
    m_timer = SetTimer(nullptr, 0, 20, &OperatorScript::OnTimer);
  }
  ~OperatorScript() {
    KillTimer(nullptr, m_timer);
    s_current = nullptr;
  }
  bool Finished() const { return m_next == m_steps.size(); }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    OperatorScript* script = s_current;
    if (!script || script->Finished() || script->m_running) return;
    HWND dialog = ForegroundDialog();
    if (!dialog) return;
    script->m_running = true;
    script->m_steps[script->m_next++](dialog);
    script->m_running = false;
  }

  static inline OperatorScript* s_current = nullptr;
  std::vector<Step> m_steps;
  size_t m_next = 0;
  bool m_running = false;
  UINT_PTR m_timer = 0;

 public:
  // The last-created enabled dialog box of this thread (a message box over the dialog wins).
  static HWND ForegroundDialog() {
    struct Search {
      HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
          char className[16] = {};
          GetClassNameA(window, className, sizeof className);
          if (std::string(className) == "#32770" && IsWindowEnabled(window) && IsWindowVisible(window)) {
            reinterpret_cast<Search*>(param)->found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
};

}  // namespace testsupport
