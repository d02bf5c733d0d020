#pragma once

// Feeds the test sound device's capture input, a named pipe, at the sound
// card's pace: 16-bit little-endian stereo frames, written in chunks of
// 20 ms as a steady clock says they are due, silence before and after the
// recording, until stopped. The pipe is opened for reading and writing, so
// that opening it never waits for the other end.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CaptureFeeder {
 public:
  static constexpr int kRate = 11025;
  static constexpr int kChannels = 2;
  static constexpr int kChunkFrames = 220;

  CaptureFeeder() = default;
  ~CaptureFeeder();
  CaptureFeeder(const CaptureFeeder&) = delete;
  CaptureFeeder& operator=(const CaptureFeeder&) = delete;

  // The pipe, as a Windows path; false when it cannot be opened.
  bool Open(const std::string& path);
  // Starts writing: `leadFrames` of silence, the samples, then silence.
  bool Start(const std::vector<double>& samples, int leadFrames);
  // Stops writing and waits for the writer.
  void Stop();
  // True once the whole recording has been written.
  bool RecordingWritten() const { return m_recordingWritten.load(); }

 private:
  static DWORD WINAPI ThreadProc(void* self);
  void Run();
  bool WriteFrames(const int16_t* frames, int count);

  HANDLE m_pipe = INVALID_HANDLE_VALUE;
  HANDLE m_thread = nullptr;
  std::vector<int16_t> m_recording;  // left and right interleaved
  int m_leadFrames = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_recordingWritten{false};
};
