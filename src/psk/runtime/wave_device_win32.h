#pragma once

// Blocks of samples to and from the sound card through the wave mapper:
// three buffers each way cycling between the caller and the driver. The
// driver's callbacks only advance an index or a count and wake the caller,
// under the object's lock; the caller waits at most 2 s for a buffer. Every failure
// leaves a code (texts in wave_error_text.h). One thread calls it.

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <memory>
#include <span>

#include "framework/gdi_handles.h"
#include "psk/runtime/wave_api_win32.h"

class CWaveDevice {
 public:
  static constexpr int kBufferCount = 3;
  static constexpr DWORD kWaitMs = 2000;

  // The system's wave calls, or a test's driver.
  explicit CWaveDevice(const WaveApi& api = WaveApi{});
  virtual ~CWaveDevice();
  CWaveDevice(const CWaveDevice&) = delete;
  CWaveDevice& operator=(const CWaveDevice&) = delete;

  // 0, or the code of the failing step (the input is closed again then).
  int OpenInput(const WAVEFORMATEX& format, int framesPerBuffer);
  // Frames read; -1 on failure.
  int Read(std::span<double> samples);
  void CloseInput();

  int OpenOutput(const WAVEFORMATEX& format, int framesPerBuffer);
  // Frames written; -1 on failure. No samples: closes the output (0, or -1
  // when the close recorded an error).
  int Write(std::span<const double> samples);
  // Plays out what is queued (a partly filled buffer too), then releases.
  void CloseOutput();

  int ErrorCode() const { return m_errorCode; }
  bool InputOpen() const { return m_inputOpen; }
  bool OutputOpen() const { return m_outputOpen; }
  // Since the last opening the driver has handed back a buffer it filled
  // (input) or played (output); what a close takes back does not count.
  bool InputAnswered() const;
  bool OutputAnswered() const;

  // A manual-reset event that, once signalled, cuts every wait short: a
  // read or write then fails as on a time-out, and a close no longer waits
  // for the queued sound to play. Not owned; null for none.
  void SetStopEvent(HANDLE stopEvent) { m_stopEvent = stopEvent; }

 private:
  // One wave header with its data block.
  struct Buffer {
    WAVEHDR header{};
    std::unique_ptr<char[]> data;
  };

  static void CALLBACK InputCallback(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);
  static void CALLBACK OutputCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);
  void OnInputData();
  void OnOutputDone();
  int FailOpenInput(int code);
  int FailOpenOutput(int code);
  bool AllocateBuffers(std::array<Buffer, kBufferCount>& buffers, int bytes);
  enum class Wait { kSignalled, kTimedOut, kStopped };
  // Waits for the event, or the stop event, with the lock released.
  Wait WaitFor(HANDLE event) const;
  // The same, with interval A of the CPU meter ended meanwhile; false when
  // no buffer came.
  bool WaitForBuffer(HANDLE event);
  // Hands a buffer to the driver, counted as queued.
  void QueueOutput(Buffer& buffer);
  void DrainOutput();

  const WaveApi m_api;
  HANDLE m_stopEvent = nullptr;
  KernelHandle m_inputEvent;
  KernelHandle m_outputEvent;
  bool m_inputWaiting = false;
  bool m_inputOverflow = false;
  bool m_outputWaiting = false;
  bool m_outputUnderflow = false;
  bool m_inputAnswered = false;
  bool m_outputAnswered = false;
  bool m_inputClosing = false;   // buffers coming back now are taken back, not filled
  bool m_outputClosing = false;  // the same for played
  int m_inputDone = 0;
  int m_inputRead = 0;
  int m_outputWrite = 0;   // the buffer being filled; only the caller's thread moves it
  int m_outputQueued = 0;  // buffers with the driver, under the lock
  mutable CRITICAL_SECTION m_lock;
  HWAVEIN m_waveIn = nullptr;
  HWAVEOUT m_waveOut = nullptr;
  bool m_inputOpen = false;
  bool m_outputOpen = false;
  bool m_outputPaused = false;
  int m_errorCode = 0;
  int m_inputFrameBytes = 0;
  int m_outputFrameBytes = 0;
  int m_inputBufferBytes = 0;
  int m_outputBufferBytes = 0;
  int m_inputPosition = 0;
  int m_outputPosition = 0;
  WAVEFORMATEX m_inputFormat{};
  WAVEFORMATEX m_outputFormat{};
  std::array<Buffer, kBufferCount> m_inputBuffers;
  std::array<Buffer, kBufferCount> m_outputBuffers;
};
