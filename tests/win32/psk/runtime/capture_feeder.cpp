#include "capture_feeder.h"

#include <algorithm>

namespace {
constexpr DWORD kStopWaitMs = 5000;
}

CaptureFeeder::~CaptureFeeder() {
  Stop();
  if (m_pipe != INVALID_HANDLE_VALUE) CloseHandle(m_pipe);
}

bool CaptureFeeder::Open(const std::string& path) {
  m_pipe = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  return m_pipe != INVALID_HANDLE_VALUE;
}

bool CaptureFeeder::Start(const std::vector<double>& samples, int leadFrames) {
  if (m_pipe == INVALID_HANDLE_VALUE || m_thread) return false;
  m_recording.clear();
  for (double sample : samples) {
    const auto value = static_cast<int16_t>(std::clamp(sample, -32768.0, 32767.0));
    m_recording.insert(m_recording.end(), kChannels, value);
  }
  m_leadFrames = leadFrames;
  m_stop.store(false);
  m_recordingWritten.store(false);
  m_thread = CreateThread(nullptr, 0, &ThreadProc, this, 0, nullptr);
  return m_thread != nullptr;
}

void CaptureFeeder::Stop() {
  if (!m_thread) return;
  m_stop.store(true);
  if (WaitForSingleObject(m_thread, kStopWaitMs) == WAIT_TIMEOUT) {
    // Nobody reads: the writer waits on a full pipe. Drain it.
    std::vector<char> sink(65536);
    DWORD read = 0;
    ReadFile(m_pipe, sink.data(), static_cast<DWORD>(sink.size()), &read, nullptr);
    WaitForSingleObject(m_thread, kStopWaitMs);
  }
  CloseHandle(m_thread);
  m_thread = nullptr;
}

DWORD WINAPI CaptureFeeder::ThreadProc(void* self) {
  static_cast<CaptureFeeder*>(self)->Run();
  return 0;
}

bool CaptureFeeder::WriteFrames(const int16_t* frames, int count) {
  const DWORD bytes = static_cast<DWORD>(count) * kChannels * sizeof(int16_t);
  DWORD written = 0;
  return WriteFile(m_pipe, frames, bytes, &written, nullptr) && written == bytes;
}

void CaptureFeeder::Run() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER start;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const std::vector<int16_t> silence(static_cast<size_t>(kChunkFrames) * kChannels, 0);
  const int64_t recordingFrames = static_cast<int64_t>(m_recording.size()) / kChannels;
  int64_t written = 0;  // frames since the start
  while (!m_stop.load()) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const int64_t due = (now.QuadPart - start.QuadPart) * kRate / frequency.QuadPart;
    if (due - written < kChunkFrames) {
      Sleep(5);
      continue;
    }
    const int64_t inRecording = written - m_leadFrames;
    const int16_t* chunk = silence.data();
    int count = kChunkFrames;
    if (inRecording >= 0 && inRecording < recordingFrames) {
      chunk = m_recording.data() + inRecording * kChannels;
      count = static_cast<int>(std::min<int64_t>(kChunkFrames, recordingFrames - inRecording));
    } else if (inRecording < 0) {
      count = static_cast<int>(std::min<int64_t>(kChunkFrames, -inRecording));
    }
    if (!WriteFrames(chunk, count)) return;
    written += count;
    if (written - m_leadFrames >= recordingFrames) m_recordingWritten.store(true);
  }
}
