#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What the main window does with the engine's reports.
class EngineEvents {
 public:
  virtual ~EngineEvents() = default;
  // A received character, after the slashed-zero rule.
  virtual void OnEngineCharacter(unsigned char character) = 0;
  // The engine reports it is transmitting (1) or receiving (0), other than
  // the transmit state the program holds.
  virtual void OnEngineTransmitState(int state) = 0;
  // The program's transmit state: 0 receive, 1 transmit.
  virtual int TransmitState() const = 0;
  // A frequency report for the "Freq. Khz." field.
  virtual void OnEngineFrequency(const std::string& text) = 0;
  // The operator's "Use Slash Zero" setting.
  virtual bool UseSlashZero() const = 0;
};

// The main window's side of the engine message: the engine's window handle
// (the broadcast handle until the engine announces itself), posting, and the
// dispatch of inbound codes.
class EngineLink {
 public:
  static constexpr char kWindowClass[] = "TMmttyWd";

  // The registered engine message.
  static UINT Message();
  // True for a live window of the engine's class: neither stale nor another program's.
  static bool IsEngineWindow(HWND window);

  void SetMainWindow(HWND mainWindow) { m_mainWindow = mainWindow; }
  HWND MainWindow() const { return m_mainWindow; }
  HWND EngineWindow() const { return m_engineWindow; }
  bool KnowsEngineWindow() const;
  void ForgetEngineWindow();

  // Posts code and value to the engine window; a failed post is ignored.
  void Post(std::uint32_t code, std::int32_t value) const;
  // One character to send; one the engine cannot send is left out.
  void PostCharacter(unsigned char character) const;

  // An inbound engine message; always answered with 0. An announced handle is
  // taken only when it is an engine window. A state report equal to the
  // program's transmit state changes nothing: the engine repeats its state
  // after every handshake and reports the switches the program asked for.
  LRESULT OnEngineMessage(WPARAM code, LPARAM value, EngineEvents& events);
  // WM_USER at the main window: forwarded to the engine as a character.
  void OnUserMessage(LPARAM value) const;

 private:
  HWND m_mainWindow = nullptr;
  HWND m_engineWindow = HWND_BROADCAST;
};
