#pragma once

// The push-to-talk line: DTR and RTS of COM1..COM4 held asserted while the
// engine transmits through the sound card. The serial calls sit behind a
// seam so tests can watch them.

#include <windows.h>

#include <string>

class SerialLines {
 public:
  virtual ~SerialLines() = default;
  // The open port, or INVALID_HANDLE_VALUE.
  virtual HANDLE Open(const std::string& name) = 0;
  // Asserts (true) or drops (false) DTR and RTS; errors are ignored.
  virtual void SetLines(HANDLE port, bool raised) = 0;
  virtual void Close(HANDLE port) = 0;
};

// The Windows serial calls.
SerialLines& SystemSerialLines();

class PushToTalkLine {
 public:
  static constexpr int kMaxPort = 4;

  explicit PushToTalkLine(SerialLines& lines = SystemSerialLines()) : m_lines(&lines) {}
  ~PushToTalkLine() { Drop(); }
  PushToTalkLine(const PushToTalkLine&) = delete;
  PushToTalkLine& operator=(const PushToTalkLine&) = delete;

  // Keys the line on "COM<port>"; port 0 (none), or a line already up, does
  // nothing; a port that cannot be opened leaves it down, silently.
  void Raise(int port);
  // Drops the lines and closes the port, if one is open.
  void Drop();
  bool Keyed() const { return m_port != INVALID_HANDLE_VALUE; }
  void SetLines(SerialLines& lines) { m_lines = &lines; }

 private:
  SerialLines* m_lines;
  HANDLE m_port = INVALID_HANDLE_VALUE;
};
