#pragma once

// The signal-processing thread: one worker running the receive and
// transmit loops over the document, the wave device and the push-to-talk
// line. Start and Stop run on the user-interface thread; the worker never
// waits on it: its messages to the operator are posted back to this
// object's own window on the user-interface thread.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "psk/runtime/wave_api_win32.h"

class CTesselDoc;
class PskCharacterSource;
class SerialLines;
class SignalLoop;
class SignalWorker;

class CSignalThread {
 public:
  // Shows an operator message: text and MessageBox style.
  using MessageShower = std::function<void(const std::string& text, UINT style)>;

  CSignalThread();
  virtual ~CSignalThread();
  CSignalThread(const CSignalThread&) = delete;
  CSignalThread& operator=(const CSignalThread&) = delete;

  // Resets the CPU meter and starts the worker on the document, unless one
  // is running already (it stays on its document). A worker that ended on
  // its own is collected first.
  void Start(CTesselDoc* document);
  // Stops the worker and waits for it (at most one sound-card wait, 2 s);
  // the push-to-talk line is down afterwards.
  void Stop();
  bool Running() const;

  // After a sound-card failure the engine paces in demo mode until its next
  // Start, which tries the sound card again.
  bool SoundCardFailed() const;
  // The worker ended on its own (a fatal error, already shown) and no Start
  // has come since. While no worker runs the transmit pane is told to pace
  // its pump itself.
  bool EndedOnItsOwn() const { return m_endedOnItsOwn && !Running(); }
  bool Keyed() const;

  // Test seams: the serial calls of the push-to-talk line, the wave calls of
  // the sound card, and how operator messages are shown (a message box by
  // default). Only while no worker runs.
  void SetSerialLines(SerialLines& lines);
  void SetWaveApi(const WaveApi& api);
  void SetMessageShower(MessageShower shower) { m_showMessage = std::move(shower); }
  // What the modulator sends while transmitting through the sound card
  // (the program sends none: its text goes to the engine).
  void SetCharacterSource(PskCharacterSource* source);

  static constexpr char kMemoryErrorText[] = "Input Memory Error";

 private:
  class Host;
  static LRESULT CALLBACK NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowSoundError(int code);
  void ShowMemoryError();
  void OnLoopEnded();
  // Tells the transmit pane whether it must pace its pump itself.
  void TellPanePacing(bool ownPacing) const;

  HWND m_notifyWindow = nullptr;
  std::unique_ptr<Host> m_host;
  std::unique_ptr<SignalLoop> m_loop;
  std::unique_ptr<SignalWorker> m_worker;
  MessageShower m_showMessage;
  SerialLines* m_serialLines;
  WaveApi m_waveApi;
  PskCharacterSource* m_characterSource = nullptr;
  bool m_endedOnItsOwn = false;  // user-interface thread only
};
