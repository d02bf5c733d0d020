#pragma once

// A wave driver of the test's own behind the wave device's calls: opens
// answer from a script, buffers handed to the driver wait until the test
// completes them (or a player thread of the driver plays them in real time),
// and each completion calls the device's callback as the driver's thread
// would. Like the system's drivers, a reset hands every buffer still held
// back through the callback, marked done, before it returns; unpreparing a
// held buffer or closing while buffers are held is refused. One driver exists
// at a time.

#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "psk/runtime/wave_api_win32.h"

namespace testsupport {

class FakeWaveDriver {
 public:
  using Clock = std::chrono::steady_clock;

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
  // From now on a thread of the driver hands back the oldest buffer queued
  // for playing once per `period` while the output is not paused, as a
  // sound card playing in real time does; until StopPlaying.
  void PlayInRealTime(std::chrono::milliseconds period);
  void StopPlaying();

  int InputOpens() const;
  int OutputOpens() const;
  int InputQueued() const;
  int OutputQueued() const;
  int OutputRestarts() const;
  bool OutputPaused() const;
  // The first sample of each buffer handed over for playing, in order.
  std::deque<int16_t> Played() const;
  // Buffers the resets handed back, each through the callback.
  int ReturnedByReset() const;
  // Calls a real driver refuses: unpreparing a buffer it still holds, or
  // closing while it holds buffers.
  int Refusals() const;
  // When the output was last reset; the epoch if never.
  Clock::time_point LastOutputReset() const;

 private:
  static FakeWaveDriver* s_current;
  friend struct FakeWaveCalls;

  void Play(std::chrono::milliseconds period);

  mutable std::mutex m_lock;
  // Held while a callback runs, so a reset waits for one in progress as a
  // real driver does: a buffer is never handed back after the reset returned.
  std::mutex m_callbackLock;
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
  int m_outputOpenCount = 0;
  int m_outputRestarts = 0;
  int m_returnedByReset = 0;
  int m_refusals = 0;
  Clock::time_point m_lastOutputReset{};
  bool m_outputPaused = false;
  bool m_outOfMemory = false;

  std::condition_variable m_playerWake;
  bool m_playerQuit = false;
  std::thread m_player;
};

}  // namespace testsupport
