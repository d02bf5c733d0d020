/*
 * Simulates wave input and output with two queues of buffer headers instead of hardware. Api()
 * hands out static functions that reach the current driver through s_current. Buffers enter a
 * queue by InAdd or OutWrite and leave it by FillInput, FinishOutput or a reset, which mark them
 * done and call the device's callback. m_lock guards the queues and is released before a callback
 * runs, so the callback can queue buffers again without deadlock. Where both locks are needed,
 * m_callbackLock is taken first and kept for the whole hand-back.
 */
#include "support/fake_wave_driver.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

// Non-null and different for input and output; the entry points ignore the handle passed to them,
// so nothing is looked up by it.
const HWAVEIN kInputHandle = reinterpret_cast<HWAVEIN>(static_cast<intptr_t>(0x4711));
const HWAVEOUT kOutputHandle = reinterpret_cast<HWAVEOUT>(static_cast<intptr_t>(0x4712));

using InputCallback = void(CALLBACK*)(HWAVEIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);
using OutputCallback = void(CALLBACK*)(HWAVEOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

// The caller holds m_lock. Each open uses up one result: after a script of {MMSYSERR_ALLOCATED},
// the first open fails with that code and the second succeeds.
MMRESULT Next(std::deque<MMRESULT>& results) {
  if (results.empty()) return MMSYSERR_NOERROR;
  const MMRESULT result = results.front();
  results.pop_front();
  return result;
}

// Compares addresses, not contents: a buffer is held as long as this very header is queued. The
// caller holds m_lock.
bool Holds(const std::deque<WAVEHDR*>& queue, const WAVEHDR* header) {
  return std::find(queue.begin(), queue.end(), header) != queue.end();
}

// A zero callback means none was given or the device is closed, and the message is dropped. The
// header travels in the first message parameter and is null for open and close. Call it without
// m_lock, since the callback may enter the driver again.
void CallInput(DWORD_PTR callback, DWORD_PTR instance, UINT message, WAVEHDR* header) {
  if (callback) {
    reinterpret_cast<InputCallback>(callback)(kInputHandle, message, instance, reinterpret_cast<DWORD_PTR>(header), 0);
  }
}

void CallOutput(DWORD_PTR callback, DWORD_PTR instance, UINT message, WAVEHDR* header) {
  if (callback) {
    reinterpret_cast<OutputCallback>(callback)(kOutputHandle, message, instance, reinterpret_cast<DWORD_PTR>(header),
                                               0);
  }
}

}  // namespace

FakeWaveDriver* FakeWaveDriver::s_current = nullptr;

// The driver's entry points, over the current driver.
struct FakeWaveCalls {
  // A driver must exist whenever an entry point runs; the pointer is not checked.
  static FakeWaveDriver& D() { return *FakeWaveDriver::s_current; }

  static MMRESULT WINAPI InOpen(LPHWAVEIN device, UINT, LPCWAVEFORMATEX, DWORD_PTR callback, DWORD_PTR instance,
                                DWORD) {
    bool outOfMemory = false;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      // Counted before the outcome is known, so failed opens count too.
      ++D().m_inputOpenCount;
      // Reading and clearing in one step makes the failure happen once. It comes before the script
      // is consulted, so the next scripted result is still there for the open after it.
      outOfMemory = std::exchange(D().m_outOfMemory, false);
    }
    if (outOfMemory) throw std::bad_alloc();
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      const MMRESULT result = Next(D().m_inputOpens);
      // A refused open leaves the device handle and the stored callback untouched, and sends no
      // WIM_OPEN.
      if (result != MMSYSERR_NOERROR) return result;
      D().m_inputCallback = callback;
      D().m_inputInstance = instance;
      *device = kInputHandle;
    }
    CallInput(callback, instance, WIM_OPEN, nullptr);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InPrepare(HWAVEIN, LPWAVEHDR header, UINT) {
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InUnprepare(HWAVEIN, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    // The header stays prepared when refused, so the caller can unprepare it once it has been
    // handed back.
    if (Holds(D().m_inputQueue, header)) {
      ++D().m_refusals;
      return WAVERR_STILLPLAYING;
    }
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InAdd(HWAVEIN, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    // A reused header still carries WHDR_DONE from its last round; it must go before the buffer
    // counts as queued again.
    header->dwFlags &= ~WHDR_DONE;
    header->dwFlags |= WHDR_INQUEUE;
    D().m_inputQueue.push_back(header);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InStart(HWAVEIN) { return MMSYSERR_NOERROR; }
  // Every buffer still held comes back done, with what it recorded (nothing).
  static MMRESULT WINAPI InReset(HWAVEIN) {
    // Waits for a FillInput whose callback is still running. A callback that runs under this lock
    // must not reset, as the mutex is not recursive.
    std::lock_guard<std::mutex> callbacks(D().m_callbackLock);
    std::deque<WAVEHDR*> held;
    DWORD_PTR callback = 0, instance = 0;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      // Takes the whole queue at once, so the callbacks below can run without m_lock. A buffer
      // queued again by a callback lands in the emptied queue and is not part of this reset.
      held.swap(D().m_inputQueue);
      // One total for both directions; OutReset adds to it as well.
      D().m_returnedByReset += static_cast<int>(held.size());
      callback = D().m_inputCallback;
      instance = D().m_inputInstance;
    }
    for (WAVEHDR* header : held) {
      header->dwBytesRecorded = 0;
      header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
      CallInput(callback, instance, WIM_DATA, header);
    }
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InClose(HWAVEIN) {
    DWORD_PTR callback = 0, instance = 0;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      if (!D().m_inputQueue.empty()) {
        ++D().m_refusals;
        return WAVERR_STILLPLAYING;
      }
      // Clears the stored callback so that later messages find none, while the local copy still
      // delivers WIM_CLOSE.
      callback = std::exchange(D().m_inputCallback, 0);
      instance = D().m_inputInstance;
    }
    CallInput(callback, instance, WIM_CLOSE, nullptr);
    return MMSYSERR_NOERROR;
  }

  static MMRESULT WINAPI OutOpen(LPHWAVEOUT device, UINT, LPCWAVEFORMATEX, DWORD_PTR callback, DWORD_PTR instance,
                                 DWORD) {
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      ++D().m_outputOpenCount;
      const MMRESULT result = Next(D().m_outputOpens);
      if (result != MMSYSERR_NOERROR) return result;
      D().m_outputCallback = callback;
      D().m_outputInstance = instance;
      // A new open starts unpaused, even if the previous one was closed while paused.
      D().m_outputPaused = false;
      *device = kOutputHandle;
    }
    CallOutput(callback, instance, WOM_OPEN, nullptr);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutPrepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutUnprepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    if (Holds(D().m_outputQueue, header)) {
      ++D().m_refusals;
      return WAVERR_STILLPLAYING;
    }
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutWrite(HWAVEOUT, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    header->dwFlags &= ~WHDR_DONE;
    header->dwFlags |= WHDR_INQUEUE;
    D().m_outputQueue.push_back(header);
    // Logged when the buffer is handed over, not when it finishes, so buffers later returned by a
    // reset are in the list too. A buffer too short for one sample is logged as 0.
    int16_t first = 0;
    if (header->dwBufferLength >= sizeof first) std::memcpy(&first, header->lpData, sizeof first);
    D().m_played.push_back(first);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutPause(HWAVEOUT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    D().m_outputPaused = true;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutRestart(HWAVEOUT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    D().m_outputPaused = false;
    // Counts each call, whether or not the output was paused. The player thread is not woken; it
    // sees the change at its next period.
    ++D().m_outputRestarts;
    return MMSYSERR_NOERROR;
  }
  // Every buffer still queued comes back done, unplayed.
  static MMRESULT WINAPI OutReset(HWAVEOUT) {
    std::lock_guard<std::mutex> callbacks(D().m_callbackLock);
    std::deque<WAVEHDR*> held;
    DWORD_PTR callback = 0, instance = 0;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      held.swap(D().m_outputQueue);
      D().m_returnedByReset += static_cast<int>(held.size());
      // Stamped before the first buffer goes back, so the time does not include the callbacks.
      D().m_lastOutputReset = FakeWaveDriver::Clock::now();
      callback = D().m_outputCallback;
      instance = D().m_outputInstance;
    }
    for (WAVEHDR* header : held) {
      header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
      CallOutput(callback, instance, WOM_DONE, header);
    }
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutClose(HWAVEOUT) {
    DWORD_PTR callback = 0, instance = 0;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      if (!D().m_outputQueue.empty()) {
        ++D().m_refusals;
        return WAVERR_STILLPLAYING;
      }
      callback = std::exchange(D().m_outputCallback, 0);
      instance = D().m_outputInstance;
    }
    CallOutput(callback, instance, WOM_CLOSE, nullptr);
    return MMSYSERR_NOERROR;
  }
};

FakeWaveDriver::FakeWaveDriver() { s_current = this; }

FakeWaveDriver::~FakeWaveDriver() {
  // The player thread uses the members, so it has to end before they are destroyed.
  StopPlaying();
  // A driver created later may have taken over; its registration must survive this one's end.
  if (s_current == this) s_current = nullptr;
}

// The table holds plain function pointers without an object, so its calls go to whichever driver
// is current when they are made, not necessarily to this one.
WaveApi FakeWaveDriver::Api() const {
  WaveApi api;
  api.inOpen = &FakeWaveCalls::InOpen;
  api.inPrepareHeader = &FakeWaveCalls::InPrepare;
  api.inUnprepareHeader = &FakeWaveCalls::InUnprepare;
  api.inAddBuffer = &FakeWaveCalls::InAdd;
  api.inStart = &FakeWaveCalls::InStart;
  api.inReset = &FakeWaveCalls::InReset;
  api.inClose = &FakeWaveCalls::InClose;
  api.outOpen = &FakeWaveCalls::OutOpen;
  api.outPrepareHeader = &FakeWaveCalls::OutPrepare;
  api.outUnprepareHeader = &FakeWaveCalls::OutUnprepare;
  api.outWrite = &FakeWaveCalls::OutWrite;
  api.outPause = &FakeWaveCalls::OutPause;
  api.outRestart = &FakeWaveCalls::OutRestart;
  api.outReset = &FakeWaveCalls::OutReset;
  api.outClose = &FakeWaveCalls::OutClose;
  return api;
}

void FakeWaveDriver::ScriptInputOpens(std::deque<MMRESULT> results) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_inputOpens = std::move(results);
}

void FakeWaveDriver::ScriptOutputOpens(std::deque<MMRESULT> results) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_outputOpens = std::move(results);
}

bool FakeWaveDriver::FillInput(int16_t value) {
  std::lock_guard<std::mutex> callbacks(m_callbackLock);
  WAVEHDR* header = nullptr;
  DWORD_PTR callback = 0;
  DWORD_PTR instance = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_inputQueue.empty()) return false;
    header = m_inputQueue.front();
    m_inputQueue.pop_front();
    callback = m_inputCallback;
    instance = m_inputInstance;
  }
  // Writes whole samples only: for 5 bytes, i is 0 and 2, and the last byte keeps its old value.
  // Adding 1 to i rather than subtracting from the unsigned length keeps an empty buffer from
  // wrapping round.
  for (DWORD i = 0; i + 1 < header->dwBufferLength; i += 2) std::memcpy(header->lpData + i, &value, sizeof value);
  header->dwBytesRecorded = header->dwBufferLength;
  // The flags change before the callback, which may queue the same header again; setting them
  // afterwards would overwrite its new state.
  header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  CallInput(callback, instance, WIM_DATA, header);
  return true;
}

// Ignores the pause flag; only the player thread respects it. A test can therefore complete a
// buffer by hand while the output is paused.
bool FakeWaveDriver::FinishOutput() {
  std::lock_guard<std::mutex> callbacks(m_callbackLock);
  WAVEHDR* header = nullptr;
  DWORD_PTR callback = 0;
  DWORD_PTR instance = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_outputQueue.empty()) return false;
    header = m_outputQueue.front();
    m_outputQueue.pop_front();
    callback = m_outputCallback;
    instance = m_outputInstance;
  }
  header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  CallOutput(callback, instance, WOM_DONE, header);
  return true;
}

void FakeWaveDriver::PlayInRealTime(std::chrono::milliseconds period) {
  // Ends an earlier player first: assigning to a thread that is still joinable would terminate the
  // program. The quit flag is cleared only after that join, or the old thread could miss it.
  StopPlaying();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_playerQuit = false;
  }
  m_player = std::thread([this, period] { Play(period); });
}

// Does nothing harmful without a player. It must not be called from a callback on the player
// thread, which would then join itself.
void FakeWaveDriver::StopPlaying() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_playerQuit = true;
  }
  m_playerWake.notify_all();
  if (m_player.joinable()) m_player.join();
}

// The sound card's pace: one buffer per period, while playing.
void FakeWaveDriver::Play(std::chrono::milliseconds period) {
  auto next = Clock::now() + period;
  while (true) {
    bool playing = false;
    {
      std::unique_lock<std::mutex> lock(m_lock);
      // The predicate covers a quit set before the wait began, so that wake-up cannot be lost.
      if (m_playerWake.wait_until(lock, next, [this] { return m_playerQuit; })) return;
      playing = !m_outputPaused && !m_outputQueue.empty();
    }
    // Advances from the planned time, not from now, so callback time does not add up: with a 10 ms
    // period and a 4 ms callback, buffers still finish at 10, 20 and 30 ms. Paused or empty
    // periods pass without being made up later.
    next += period;
    // Called without m_lock, which FinishOutput takes itself. If a reset empties the queue in
    // between, it just returns false.
    if (playing) FinishOutput();
  }
}

int FakeWaveDriver::InputOpens() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_inputOpenCount;
}

int FakeWaveDriver::OutputOpens() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_outputOpenCount;
}

int FakeWaveDriver::InputQueued() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return static_cast<int>(m_inputQueue.size());
}

int FakeWaveDriver::OutputQueued() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return static_cast<int>(m_outputQueue.size());
}

int FakeWaveDriver::OutputRestarts() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_outputRestarts;
}

bool FakeWaveDriver::OutputPaused() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_outputPaused;
}

std::deque<int16_t> FakeWaveDriver::Played() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_played;
}

int FakeWaveDriver::ReturnedByReset() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_returnedByReset;
}

int FakeWaveDriver::Refusals() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_refusals;
}

FakeWaveDriver::Clock::time_point FakeWaveDriver::LastOutputReset() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_lastOutputReset;
}

}  // namespace testsupport
