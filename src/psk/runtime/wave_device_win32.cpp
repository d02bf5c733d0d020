#include "psk/runtime/wave_device_win32.h"

#include <algorithm>
#include <new>

#include "framework/critical_section_lock.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/pcm_samples.h"
#include "psk/runtime/wave_error_text.h"

namespace {

int Next(int index) { return (index + 1) % CWaveDevice::kBufferCount; }

}  // namespace

CWaveDevice::CWaveDevice(const WaveApi& api) : m_api(api) { InitializeCriticalSection(&m_lock); }

CWaveDevice::~CWaveDevice() { DeleteCriticalSection(&m_lock); }

bool CWaveDevice::AllocateBuffers(std::array<Buffer, kBufferCount>& buffers, int bytes) {
  for (Buffer& buffer : buffers) {
    buffer.data.reset(new (std::nothrow) char[bytes]);
    if (!buffer.data) return false;
    std::fill_n(buffer.data.get(), bytes, 0);
    buffer.header = WAVEHDR{};
    buffer.header.lpData = buffer.data.get();
    buffer.header.dwBufferLength = static_cast<DWORD>(bytes);
  }
  return true;
}

// ---- input ----

int CWaveDevice::OpenInput(const WAVEFORMATEX& format, int framesPerBuffer) {
  m_errorCode = 0;  // a failure of an earlier opening is forgotten
  {
    CriticalSectionLock lock(m_lock);
    m_inputWaiting = false;
    m_inputOverflow = false;
    m_inputAnswered = false;
    m_inputClosing = false;
    m_inputDone = 0;
    m_inputRead = 0;
  }
  m_inputPosition = 0;
  m_inputFormat = format;
  m_inputFrameBytes = (format.wBitsPerSample / 8) * format.nChannels;
  m_inputBufferBytes = framesPerBuffer * m_inputFrameBytes;
  m_inputEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  if (m_inputBufferBytes <= 0 || !m_inputEvent) return FailOpenInput(wave_error::kMemory);

  MMRESULT result = m_api.inOpen(&m_waveIn, WAVE_MAPPER, &m_inputFormat, reinterpret_cast<DWORD_PTR>(&InputCallback),
                               reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  if (result != MMSYSERR_NOERROR) {
    m_waveIn = nullptr;
    return FailOpenInput(static_cast<int>(result));
  }
  if (!AllocateBuffers(m_inputBuffers, m_inputBufferBytes)) return FailOpenInput(wave_error::kMemory);
  for (Buffer& buffer : m_inputBuffers) {
    result = m_api.inPrepareHeader(m_waveIn, &buffer.header, sizeof(WAVEHDR));
    if (result == MMSYSERR_NOERROR) result = m_api.inAddBuffer(m_waveIn, &buffer.header, sizeof(WAVEHDR));
    if (result != MMSYSERR_NOERROR) return FailOpenInput(static_cast<int>(result));
  }
  result = m_api.inStart(m_waveIn);
  if (result != MMSYSERR_NOERROR) return FailOpenInput(static_cast<int>(result));
  m_inputOpen = true;
  return 0;
}

int CWaveDevice::FailOpenInput(int code) {
  CloseInput();
  m_errorCode = code;
  return code;
}

void CALLBACK CWaveDevice::InputCallback(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
  if (message == WIM_DATA) reinterpret_cast<CWaveDevice*>(instance)->OnInputData();
}

void CWaveDevice::OnInputData() {
  CriticalSectionLock lock(m_lock);
  if (!m_inputClosing) m_inputAnswered = true;
  m_inputDone = Next(m_inputDone);
  if (m_inputDone == m_inputRead) m_inputOverflow = true;
  if (m_inputWaiting) {
    m_inputWaiting = false;
    SetEvent(m_inputEvent.Get());
  }
}

CWaveDevice::Wait CWaveDevice::WaitFor(HANDLE event) const {
  if (!m_stopEvent) return WaitForSingleObject(event, kWaitMs) == WAIT_OBJECT_0 ? Wait::kSignalled : Wait::kTimedOut;
  const HANDLE events[] = {event, m_stopEvent};
  switch (WaitForMultipleObjects(2, events, FALSE, kWaitMs)) {
    case WAIT_OBJECT_0:
      return Wait::kSignalled;
    case WAIT_OBJECT_0 + 1:
      return Wait::kStopped;
    default:
      return Wait::kTimedOut;
  }
}

bool CWaveDevice::WaitForBuffer(HANDLE event) {
  CpuMeter::Process().EndA();
  const Wait result = WaitFor(event);
  CpuMeter::Process().BeginA();
  return result == Wait::kSignalled;
}

bool CWaveDevice::InputAnswered() const {
  CriticalSectionLock lock(m_lock);
  return m_inputAnswered;
}

bool CWaveDevice::OutputAnswered() const {
  CriticalSectionLock lock(m_lock);
  return m_outputAnswered;
}

int CWaveDevice::Read(std::span<double> samples) {
  if (!m_inputOpen) {
    m_errorCode = wave_error::kInputNotOpen;
    return -1;
  }
  bool overflow = false;
  bool mustWait = false;
  {
    CriticalSectionLock lock(m_lock);
    overflow = m_inputOverflow;
    if (!overflow && m_inputRead == m_inputDone) {
      m_inputWaiting = true;
      mustWait = true;
    }
  }
  if (overflow) {
    m_errorCode = wave_error::kInputOverflow;
    CloseInput();
    return -1;
  }
  if (mustWait && !WaitForBuffer(m_inputEvent.Get())) {
    m_errorCode = wave_error::kInputTimeout;
    CloseInput();
    return -1;
  }

  Buffer& buffer = m_inputBuffers[m_inputRead];
  const int channels = std::max<int>(1, m_inputFormat.nChannels);
  const int bytesPerSample = m_inputFrameBytes / channels;
  const int framesLeft = (m_inputBufferBytes - m_inputPosition) / m_inputFrameBytes;
  const int frames = std::min(static_cast<int>(samples.size()) / channels, framesLeft);
  const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data.get());
  for (int i = 0; i < frames * channels; ++i) {
    samples[i] = PcmToSample(bytes + m_inputPosition, m_inputFormat.wBitsPerSample);
    m_inputPosition += bytesPerSample;
  }
  if (m_inputPosition >= m_inputBufferBytes) {
    buffer.header.dwBytesRecorded = 0;
    m_api.inAddBuffer(m_waveIn, &buffer.header, sizeof(WAVEHDR));
    m_inputPosition = 0;
    CriticalSectionLock lock(m_lock);
    m_inputRead = Next(m_inputRead);
  }
  return frames;
}

void CWaveDevice::CloseInput() {
  m_inputOpen = false;
  if (m_waveIn) {
    {
      CriticalSectionLock lock(m_lock);
      m_inputClosing = true;
    }
    // The driver hands back every buffer it holds, through the callback.
    m_api.inReset(m_waveIn);
    for (Buffer& buffer : m_inputBuffers) {
      if (buffer.header.dwFlags & WHDR_PREPARED) m_api.inUnprepareHeader(m_waveIn, &buffer.header, sizeof(WAVEHDR));
    }
    m_api.inClose(m_waveIn);
    m_waveIn = nullptr;
  }
  for (Buffer& buffer : m_inputBuffers) {
    buffer.header = WAVEHDR{};
    buffer.data.reset();
  }
  m_inputEvent.Reset();
}

// ---- output ----

int CWaveDevice::OpenOutput(const WAVEFORMATEX& format, int framesPerBuffer) {
  m_errorCode = 0;  // a failure of an earlier opening would skip the play-out
  {
    CriticalSectionLock lock(m_lock);
    m_outputWaiting = false;
    m_outputUnderflow = false;
    m_outputAnswered = false;
    m_outputClosing = false;
    m_outputWrite = 0;
    m_outputQueued = 0;
  }
  m_outputPosition = 0;
  m_outputFormat = format;
  m_outputFrameBytes = (format.wBitsPerSample / 8) * format.nChannels;
  m_outputBufferBytes = framesPerBuffer * m_outputFrameBytes;
  m_outputEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  if (m_outputBufferBytes <= 0 || !m_outputEvent) return FailOpenOutput(wave_error::kMemory);

  MMRESULT result = m_api.outOpen(&m_waveOut, WAVE_MAPPER, &m_outputFormat,
                                reinterpret_cast<DWORD_PTR>(&OutputCallback), reinterpret_cast<DWORD_PTR>(this),
                                CALLBACK_FUNCTION);
  if (result != MMSYSERR_NOERROR) {
    m_waveOut = nullptr;
    return FailOpenOutput(static_cast<int>(result));
  }
  // Nothing plays before two buffers are queued.
  result = m_api.outPause(m_waveOut);
  if (result != MMSYSERR_NOERROR) return FailOpenOutput(static_cast<int>(result));
  if (!AllocateBuffers(m_outputBuffers, m_outputBufferBytes)) return FailOpenOutput(wave_error::kMemory);
  for (Buffer& buffer : m_outputBuffers) {
    result = m_api.outPrepareHeader(m_waveOut, &buffer.header, sizeof(WAVEHDR));
    if (result != MMSYSERR_NOERROR) return FailOpenOutput(static_cast<int>(result));
  }
  m_outputOpen = true;
  m_outputPaused = true;
  return 0;
}

int CWaveDevice::FailOpenOutput(int code) {
  m_errorCode = code;  // recorded first, so the close skips the play-out
  CloseOutput();
  return code;
}

void CALLBACK CWaveDevice::OutputCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
  if (message == WOM_DONE) reinterpret_cast<CWaveDevice*>(instance)->OnOutputDone();
}

void CWaveDevice::OnOutputDone() {
  CriticalSectionLock lock(m_lock);
  if (!m_outputClosing) m_outputAnswered = true;
  --m_outputQueued;
  if (m_outputQueued == 0) m_outputUnderflow = true;
  if (m_outputWaiting) {
    m_outputWaiting = false;
    SetEvent(m_outputEvent.Get());
  }
}

int CWaveDevice::Write(std::span<const double> samples) {
  if (samples.empty()) {
    CloseOutput();
    return m_errorCode == 0 ? 0 : -1;
  }
  if (!m_outputOpen) {
    m_errorCode = wave_error::kOutputNotOpen;
    return -1;
  }
  bool underflow = false;
  {
    CriticalSectionLock lock(m_lock);
    underflow = m_outputUnderflow;
  }
  if (underflow) {
    m_errorCode = wave_error::kOutputUnderflow;
    CloseOutput();
    return -1;
  }

  const int bufferIndex = m_outputWrite;  // only this thread moves it
  Buffer& buffer = m_outputBuffers[bufferIndex];
  const int channels = std::max<int>(1, m_outputFormat.nChannels);
  const int bytesPerSample = m_outputFrameBytes / channels;
  const int framesLeft = (m_outputBufferBytes - m_outputPosition) / m_outputFrameBytes;
  const int frames = std::min(static_cast<int>(samples.size()) / channels, framesLeft);
  auto* bytes = reinterpret_cast<uint8_t*>(buffer.data.get());
  for (int i = 0; i < frames * channels; ++i) {
    SampleToPcm(samples[i], bytes + m_outputPosition, m_outputFormat.wBitsPerSample);
    m_outputPosition += bytesPerSample;
  }
  if (m_outputPosition >= m_outputBufferBytes) {
    buffer.header.dwBufferLength = static_cast<DWORD>(m_outputBufferBytes);
    QueueOutput(buffer);
    m_outputPosition = 0;
    m_outputWrite = Next(m_outputWrite);
    if (m_outputPaused && (bufferIndex == 1 || bufferIndex == 2)) {
      m_outputPaused = false;
      m_api.outRestart(m_waveOut);
    }
    bool mustWait = false;
    {
      CriticalSectionLock lock(m_lock);
      if (m_outputQueued == kBufferCount) {
        m_outputWaiting = true;
        mustWait = true;
      }
    }
    if (mustWait && !WaitForBuffer(m_outputEvent.Get())) {
      m_errorCode = wave_error::kOutputTimeout;
      CloseOutput();
      return -1;
    }
  }
  return frames;
}

// Counted before the driver can hand it back; a buffer the driver refuses
// is not waited for.
void CWaveDevice::QueueOutput(Buffer& buffer) {
  {
    CriticalSectionLock lock(m_lock);
    ++m_outputQueued;
  }
  if (m_api.outWrite(m_waveOut, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    CriticalSectionLock lock(m_lock);
    --m_outputQueued;
  }
}

// Waits until the driver has handed back every queued buffer; a stop ends
// the waiting (the transmitter is down already: what is left is not played).
void CWaveDevice::DrainOutput() {
  while (true) {
    {
      CriticalSectionLock lock(m_lock);
      if (m_outputQueued == 0) return;
      m_outputWaiting = true;
    }
    switch (WaitFor(m_outputEvent.Get())) {
      case Wait::kSignalled:
        break;
      case Wait::kStopped:
        return;
      case Wait::kTimedOut:
        m_errorCode = wave_error::kOutputTimeout;
        return;
    }
  }
}

void CWaveDevice::CloseOutput() {
  m_outputOpen = false;
  if (m_waveOut) {
    if (m_errorCode == 0) {
      // A short transmission may not have filled two buffers: the output is
      // still paused and would never drain.
      if (m_outputPaused) {
        m_outputPaused = false;
        m_api.outRestart(m_waveOut);
      }
      if (m_outputPosition > 0) {
        Buffer& buffer = m_outputBuffers[m_outputWrite];
        buffer.header.dwBufferLength = static_cast<DWORD>(m_outputPosition);
        QueueOutput(buffer);
        m_outputPosition = 0;
        m_outputWrite = Next(m_outputWrite);
      }
      DrainOutput();
    }
    {
      CriticalSectionLock lock(m_lock);
      m_outputClosing = true;
    }
    // The driver hands back every buffer it still holds, through the callback.
    m_api.outReset(m_waveOut);
    for (Buffer& buffer : m_outputBuffers) {
      if (buffer.header.dwFlags & WHDR_PREPARED) m_api.outUnprepareHeader(m_waveOut, &buffer.header, sizeof(WAVEHDR));
    }
    m_api.outClose(m_waveOut);
    m_waveOut = nullptr;
  }
  for (Buffer& buffer : m_outputBuffers) {
    buffer.header = WAVEHDR{};
    buffer.data.reset();
  }
  m_outputEvent.Reset();
}
