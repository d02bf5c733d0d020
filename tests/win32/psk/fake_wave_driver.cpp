#include "fake_wave_driver.h"

#include <cstring>
#include <new>
#include <utility>

namespace psk_test {

namespace {

const HWAVEIN kInputHandle = reinterpret_cast<HWAVEIN>(static_cast<intptr_t>(0x4711));
const HWAVEOUT kOutputHandle = reinterpret_cast<HWAVEOUT>(static_cast<intptr_t>(0x4712));

using InputCallback = void(CALLBACK*)(HWAVEIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);
using OutputCallback = void(CALLBACK*)(HWAVEOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

MMRESULT Next(std::deque<MMRESULT>& results) {
  if (results.empty()) return MMSYSERR_NOERROR;
  const MMRESULT result = results.front();
  results.pop_front();
  return result;
}

}  // namespace

FakeWaveDriver* FakeWaveDriver::s_current = nullptr;

// The driver's entry points, over the current driver.
struct FakeWaveCalls {
  static FakeWaveDriver& D() { return *FakeWaveDriver::s_current; }

  static MMRESULT WINAPI InOpen(LPHWAVEIN device, UINT, LPCWAVEFORMATEX, DWORD_PTR callback, DWORD_PTR instance,
                                DWORD) {
    bool outOfMemory = false;
    {
      std::lock_guard<std::mutex> guard(D().m_lock);
      ++D().m_inputOpenCount;
      outOfMemory = std::exchange(D().m_outOfMemory, false);
    }
    if (outOfMemory) throw std::bad_alloc();
    std::lock_guard<std::mutex> guard(D().m_lock);
    const MMRESULT result = Next(D().m_inputOpens);
    if (result != MMSYSERR_NOERROR) return result;
    D().m_inputCallback = callback;
    D().m_inputInstance = instance;
    *device = kInputHandle;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InPrepare(HWAVEIN, LPWAVEHDR header, UINT) {
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InUnprepare(HWAVEIN, LPWAVEHDR header, UINT) {
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InAdd(HWAVEIN, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    header->dwFlags &= ~WHDR_DONE;
    D().m_inputQueue.push_back(header);
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InStart(HWAVEIN) { return MMSYSERR_NOERROR; }
  static MMRESULT WINAPI InReset(HWAVEIN) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    D().m_inputQueue.clear();
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI InClose(HWAVEIN) { return InReset(nullptr); }

  static MMRESULT WINAPI OutOpen(LPHWAVEOUT device, UINT, LPCWAVEFORMATEX, DWORD_PTR callback, DWORD_PTR instance,
                                 DWORD) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    const MMRESULT result = Next(D().m_outputOpens);
    if (result != MMSYSERR_NOERROR) return result;
    D().m_outputCallback = callback;
    D().m_outputInstance = instance;
    D().m_outputPaused = false;
    *device = kOutputHandle;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutPrepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutUnprepare(HWAVEOUT, LPWAVEHDR header, UINT) {
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutWrite(HWAVEOUT, LPWAVEHDR header, UINT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    header->dwFlags &= ~WHDR_DONE;
    D().m_outputQueue.push_back(header);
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
    ++D().m_outputRestarts;
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutReset(HWAVEOUT) {
    std::lock_guard<std::mutex> guard(D().m_lock);
    D().m_outputQueue.clear();
    return MMSYSERR_NOERROR;
  }
  static MMRESULT WINAPI OutClose(HWAVEOUT) { return OutReset(nullptr); }
};

FakeWaveDriver::FakeWaveDriver() { s_current = this; }

FakeWaveDriver::~FakeWaveDriver() {
  if (s_current == this) s_current = nullptr;
}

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
  for (DWORD i = 0; i + 1 < header->dwBufferLength; i += 2) std::memcpy(header->lpData + i, &value, sizeof value);
  header->dwBytesRecorded = header->dwBufferLength;
  header->dwFlags |= WHDR_DONE;
  reinterpret_cast<InputCallback>(callback)(kInputHandle, WIM_DATA, instance, reinterpret_cast<DWORD_PTR>(header), 0);
  return true;
}

bool FakeWaveDriver::FinishOutput() {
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
  header->dwFlags |= WHDR_DONE;
  reinterpret_cast<OutputCallback>(callback)(kOutputHandle, WOM_DONE, instance, reinterpret_cast<DWORD_PTR>(header),
                                             0);
  return true;
}

int FakeWaveDriver::InputOpens() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_inputOpenCount;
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

}  // namespace psk_test
