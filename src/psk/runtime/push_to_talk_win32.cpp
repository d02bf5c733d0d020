/*
 * Keys a transmitter through the DTR and RTS lines of a serial port. The open handle doubles as
 * the keyed state, so Raise and Drop can be repeated without harm.
 */
#include "psk/runtime/push_to_talk_win32.h"

namespace {

class WindowsSerialLines : public SerialLines {
 public:
  HANDLE Open(const std::string& name) override {
    return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  void SetLines(HANDLE port, bool raised) override {
    DCB control{};
    control.DCBlength = sizeof control;
    // Reading the current state first leaves the port's other settings as they were.
    if (!GetCommState(port, &control)) return;
    control.fDtrControl = raised ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    control.fRtsControl = raised ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    SetCommState(port, &control);
  }
  void Close(HANDLE port) override { CloseHandle(port); }
};

}  // namespace

SerialLines& SystemSerialLines() {
  static WindowsSerialLines lines;
  return lines;
}

void PushToTalkLine::Raise(int port) {
  if (port < 1 || port > kMaxPort || Keyed()) return;
  const HANDLE opened = m_lines->Open("COM" + std::to_string(port));
  // Keyed compares only with INVALID_HANDLE_VALUE, so a null handle must be turned away before it
  // is stored.
  if (opened == INVALID_HANDLE_VALUE || opened == nullptr) return;
  m_port = opened;
  m_lines->SetLines(m_port, true);
}

void PushToTalkLine::Drop() {
  if (!Keyed()) return;
  // The lines are dropped while the handle is still open.
  m_lines->SetLines(m_port, false);
  m_lines->Close(m_port);
  m_port = INVALID_HANDLE_VALUE;
}
