#pragma once

// A scripted sound card and host for the signal loop: every call is logged
// in order, sound-card results come from queues, and a hook after each block
// lets a test change the shared state or stop the loop.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "document/station_settings.h"
#include "psk/runtime/signal_loop.h"

namespace signal_test {

struct Script {
  std::deque<int> openInput;   // results of OpenInput, 0 when empty
  std::deque<int> openOutput;  // results of OpenOutput, 0 when empty
  std::deque<int> readErrors;  // per read: 0 reads a block, else -1 with this code
  std::deque<int> writeErrors;
  std::vector<double> recording;  // what reads deliver, then silence
  size_t recordingPosition = 0;
  bool driverAnswers = true;  // false: a driver that hands back no buffer at all
  // Reads and writes wait until a stop cuts the wait short, then fail with
  // the time-out code: a driver that has stopped answering.
  bool stuck = false;
};

class FakeHost;

class FakeDevice : public SoundDevice {
 public:
  explicit FakeDevice(FakeHost& host) : m_host(host) {}
  int OpenInput() override;
  int Read(std::span<double> samples) override;
  void CloseInput() override;
  int OpenOutput() override;
  int Write(std::span<const double> samples) override;
  void CloseOutput() override;
  int ErrorCode() const override { return m_error; }
  bool DriverAnswered() const override;

 private:
  FakeHost& m_host;
  int m_error = 0;
  bool m_inputOpen = false;
  bool m_outputOpen = false;
};

// The shared document state the loop works on.
struct FakeDocument {
  std::atomic<int> transmitState{0};
  std::atomic<int> fastDemo{0};
  std::atomic<int> displayBusy{0};
  std::atomic<int> overrun{0};
  std::atomic<int> signalQuality{0};
  std::atomic<int> squelchOpen{0};
  StationSettings settings;
  double displaySamples[SignalLoop::kDecimatedBlock] = {};
  int syncHistogram[kSyncHistogramBins] = {};
  double syncHistory[2 * kSyncHistorySamples] = {};
  double demoSignal = 2369.0;
  double demoNoise = 100.0;

  FakeDocument() {
    settings.ApplyDefaults();
    settings.demoMode = 1;
  }
  SignalShared Shared() {
    return SignalShared{transmitState, fastDemo,      displayBusy,   overrun,    signalQuality,
                        squelchOpen,   settings,      displaySamples, syncHistogram, syncHistory,
                        demoSignal,    demoNoise,     11025};
  }
};

class FakeHost : public SignalHost {
 public:
  Script script;
  // Runs after every block (pause, read or write), on the loop's thread.
  std::function<void()> afterBlock;
  // Runs as a direction of the sound card has opened, on the loop's thread.
  std::function<void()> onOpen;
  std::atomic<int>* displayBusy = nullptr;

  // The next sound card cannot be made: memory ran out.
  bool allocationFails = false;
  // A checksum of each block written, in order.
  std::vector<double> written;

  std::unique_ptr<SoundDevice> CreateSoundDevice() override {
    if (allocationFails) throw std::bad_alloc();
    Log("create");
    return std::make_unique<FakeDevice>(*this);
  }
  void Lock() override { m_lock.lock(); }
  void Unlock() override { m_lock.unlock(); }
  void Pause(int milliseconds) override {
    Log("pause " + std::to_string(milliseconds));
    Block();
  }
  void PushToTalk(bool on) override {
    Log(on ? "ptt on" : "ptt off");
    if (onPushToTalk) onPushToTalk(on);
  }
  // Runs on the calling thread as the line changes.
  std::function<void(bool on)> onPushToTalk;
  void InterruptPause() override {
    {
      std::lock_guard<std::mutex> guard(m_interruptLock);
      m_interrupted = true;
    }
    m_interrupt.notify_all();
  }
  void ClearInterrupt() override {
    std::lock_guard<std::mutex> guard(m_interruptLock);
    m_interrupted = false;
  }
  // A stuck driver's wait, until a stop cuts it short.
  void WaitForInterrupt() {
    std::unique_lock<std::mutex> lock(m_interruptLock);
    ++m_stuckWaits;
    m_interrupt.wait(lock, [this] { return m_interrupted; });
    --m_stuckWaits;
  }
  // The loop's thread waits on a stuck driver now.
  bool Stuck() {
    std::lock_guard<std::mutex> guard(m_interruptLock);
    return m_stuckWaits > 0;
  }
  void ReportSoundError(int code) override {
    Log("error " + std::to_string(code));
    if (onSoundError) onSoundError();
  }
  // Runs as the operator is told of a sound-card failure.
  std::function<void()> onSoundError;
  void ReportMemoryError() override { Log("memory"); }
  void LoopEnded() override { Log("ended"); }
  // The display takes the samples at once and waits again.
  void SignalNewSamples() override {
    Log("display");
    if (displayBusy) displayBusy->store(0);
  }
  void RequestNextCharacters() override { Log("request"); }
  void OnPskCharacter(uint8_t character) override {
    std::lock_guard<std::mutex> guard(m_logLock);
    received.push_back(static_cast<char>(character));
  }
  std::string received;  // decoded characters, in order

  void Log(const std::string& event) {
    std::lock_guard<std::mutex> guard(m_logLock);
    m_events.push_back(event);
  }
  void Block() {
    m_blocks.fetch_add(1);
    if (afterBlock) afterBlock();
  }
  int Blocks() const { return m_blocks.load(); }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> guard(m_logLock);
    return m_events;
  }
  // Events with the display wake-ups and the lock left out.
  std::vector<std::string> EventsWithout(const std::string& left) {
    std::vector<std::string> kept;
    for (const std::string& event : Events()) {
      if (event != left) kept.push_back(event);
    }
    return kept;
  }
  int Count(const std::string& event) {
    int n = 0;
    for (const std::string& logged : Events()) n += logged == event ? 1 : 0;
    return n;
  }

 private:
  std::mutex m_lock;
  std::mutex m_logLock;
  std::mutex m_interruptLock;
  std::condition_variable m_interrupt;
  bool m_interrupted = false;
  int m_stuckWaits = 0;
  std::vector<std::string> m_events;
  std::atomic<int> m_blocks{0};
};

inline int Next(std::deque<int>& queue) {
  if (queue.empty()) return 0;
  const int value = queue.front();
  queue.pop_front();
  return value;
}

inline int FakeDevice::OpenInput() {
  m_error = Next(m_host.script.openInput);
  m_host.Log("open input " + std::to_string(m_error));
  m_inputOpen = m_error == 0;
  if (m_host.onOpen) m_host.onOpen();
  return m_error;
}

inline int FakeDevice::Read(std::span<double> samples) {
  m_host.Log("read");
  if (m_host.script.stuck) {
    m_host.WaitForInterrupt();
    m_error = 113;
    m_inputOpen = false;
    return -1;
  }
  Script& script = m_host.script;
  for (double& sample : samples) {
    sample = script.recordingPosition < script.recording.size() ? script.recording[script.recordingPosition++] : 0.0;
  }
  const int error = Next(script.readErrors);
  int result = static_cast<int>(samples.size());
  if (error != 0) {
    m_error = error;
    m_inputOpen = false;
    result = -1;
  }
  m_host.Block();
  return result;
}

inline void FakeDevice::CloseInput() {
  if (m_inputOpen) m_host.Log("close input");
  m_inputOpen = false;
}

inline int FakeDevice::OpenOutput() {
  m_error = Next(m_host.script.openOutput);
  m_host.Log("open output " + std::to_string(m_error));
  m_outputOpen = m_error == 0;
  if (m_host.onOpen) m_host.onOpen();
  return m_error;
}

inline int FakeDevice::Write(std::span<const double> samples) {
  m_host.Log("write");
  if (m_host.script.stuck) {
    m_host.WaitForInterrupt();
    m_error = 116;
    m_outputOpen = false;
    return -1;
  }
  double sum = 0.0;
  for (size_t i = 0; i < samples.size(); ++i) sum += samples[i] * static_cast<double>(i + 1);
  m_host.written.push_back(sum);
  const int error = Next(m_host.script.writeErrors);
  int result = static_cast<int>(samples.size());
  if (error != 0) {
    m_error = error;
    m_outputOpen = false;
    result = -1;
  }
  m_host.Block();
  return result;
}

inline bool FakeDevice::DriverAnswered() const { return m_host.script.driverAnswers; }

inline void FakeDevice::CloseOutput() {
  if (m_outputOpen) m_host.Log("close output");
  m_outputOpen = false;
}

}  // namespace signal_test
