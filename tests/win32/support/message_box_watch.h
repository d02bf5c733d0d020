#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Closes every message box this thread shows while the watch lives, keeping
// each box's caption and text. It works from a thread timer, which the box's
// own modal loop dispatches. A box with the button `answer` (IDYES, IDNO)
// is answered with it; any other box with OK.
class MessageBoxWatch {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  explicit MessageBoxWatch(int answer = IDOK);
  ~MessageBoxWatch();
  MessageBoxWatch(const MessageBoxWatch&) = delete;
  MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

  const std::vector<Box>& Boxes() const { return m_boxes; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  static BOOL CALLBACK CloseIfBox(HWND window, LPARAM);

  static MessageBoxWatch* s_current;
  UINT_PTR m_timer = 0;
  int m_answer = IDOK;
  std::vector<Box> m_boxes;
};
