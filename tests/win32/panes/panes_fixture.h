#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/tessel_view.h"
#include "document/tessel_doc.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/main_window_fixture.h"

namespace panestest {

// One engine message as the engine's window received it.
struct EngineMessage {
  std::uint32_t code;
  std::int32_t value;
};

// A window of the engine's class standing in for the engine: it records every
// engine message posted to it, so nothing goes to the broadcast handle.
class EngineCapture {
 public:
  void Create();
  ~EngineCapture();
  HWND Window() const { return m_hwnd; }
  std::vector<EngineMessage> Messages() const;
  // The values of the code 4 messages, in arrival order.
  std::vector<std::int32_t> SentCharacters() const;
  void Forget();

 private:
  HWND m_hwnd = nullptr;
};

// The application's document, main window and panes, built as at start-up in
// a folder without a settings file, with the engine link pointed at a capture window.
class PanesTest : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override;

  // Dispatches queued messages the way the program's message loop does:
  // keyboard messages are offered for pre-translation first.
  void Pump(DWORD ms = 30);
  // Posts a key message to `window` and runs it through the message loop.
  void PressKey(HWND window, UINT message, UINT virtualKey);

  CRcvEdit& Receive() { return *m_doc->m_pRcvEdit; }
  CXmitEdit& Transmit() { return *m_doc->m_pXmitEdit; }
  // Puts text at the end of a pane the way a macro does.
  static void InsertAtEnd(HWND edit, const std::string& text);
  static std::string Text(HWND edit);
  static CHARRANGE Selection(HWND edit);
  // The colour of the characters from..to, as the control reports it.
  static COLORREF ColourOf(HWND edit, LONG from, LONG to);
  void AppendAll(const std::string& characters);
  // Posts each character to the main window as the engine reports it (0x8003).
  void PostReceived(const std::string& characters);
  // Posts one engine message to the main window.
  void PostEngine(std::uint32_t code, std::int32_t value);
  // Dispatches the first engine message waiting at the main window, and only that.
  bool DispatchOneEngineMessage();

  EngineCapture m_engine;
};

}  // namespace panestest
