#pragma once

// A wave driver of the test's own behind the wave device's calls: opens
// answer from a script, buffers handed to the driver wait until the test
// completes them, and each completion calls the device's callback as the
// driver's thread would. One driver exists at a time.

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <deque>
#include <mutex>

#include "psk/wave_api_win32.h"

namespace psk_test {

class FakeWaveDriver {
 public:
  FakeWaveDriver();
  ~FakeWaveDriver();
  FakeWaveDriver(const FakeWaveDriver&) = delete;
  FakeWaveDriver& operator=(const FakeWaveDriver&) = delete;

  WaveApi Api() const;

  // Results of the next opens; success once a queue is empty.
  void ScriptInputOpens(std::deque<MMRESULT> results);
  void ScriptOutputOpens(std::deque<MMRESULT> results);
  // The next input open runs out of memory (throws std::bad_alloc).
  void RunOutOfMemoryAtInputOpen() { m_outOfMemory = true; }

  // Fills the oldest recording buffer with `value` and hands it back; false
  // when the device has queued none.
  bool FillInput(int16_t value);
  // Hands back the oldest buffer queued for playing; false when none is.
  bool FinishOutput();

  int InputOpens() const;
  int InputQueued() const;
  int OutputQueued() const;
  int OutputRestarts() const;
  bool OutputPaused() const;
  // The first sample of each buffer handed over for playing, in order.
  std::deque<int16_t> Played() const;

 private:
  static FakeWaveDriver* s_current;
  friend struct FakeWaveCalls;

  mutable std::mutex m_lock;
  std::deque<MMRESULT> m_inputOpens;
  std::deque<MMRESULT> m_outputOpens;
  std::deque<WAVEHDR*> m_inputQueue;
  std::deque<WAVEHDR*> m_outputQueue;
  std::deque<int16_t> m_played;
  DWORD_PTR m_inputCallback = 0;
  DWORD_PTR m_inputInstance = 0;
  DWORD_PTR m_outputCallback = 0;
  DWORD_PTR m_outputInstance = 0;
  int m_inputOpenCount = 0;
  int m_outputRestarts = 0;
  bool m_outputPaused = false;
  bool m_outOfMemory = false;
};

}  // namespace psk_test
