#include "psk/runtime/signal_loop.h"

#include <algorithm>
#include <new>
#include <span>

#include "psk/receive/frequency_steering.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/wave_error_text.h"
#include "psk/runtime/working_sample_rate.h"

namespace {

// Holds the host's lock for one scope.
class HostLock {
 public:
  explicit HostLock(SignalHost& host) : m_host(host) { m_host.Lock(); }
  ~HostLock() { m_host.Unlock(); }
  HostLock(const HostLock&) = delete;
  HostLock& operator=(const HostLock&) = delete;

 private:
  SignalHost& m_host;
};

bool RecoverableInputError(int code) {
  return code == wave_error::kInputOverflow || code == wave_error::kInputTimeout;
}

bool RecoverableOutputError(int code) {
  return code == wave_error::kOutputUnderflow || code == wave_error::kOutputTimeout;
}

}  // namespace

SignalLoop::SignalLoop(SignalShared shared, SignalHost& host, CpuMeter& meter)
    : m_shared(shared), m_host(host), m_meter(meter) {
  m_rxContext.characterSink = &m_host;
}

SignalLoop::~SignalLoop() = default;

bool SignalLoop::Run() {
  m_soundCardFailed.store(false);  // every start tries the sound card again
  try {
    m_samples = std::make_unique<double[]>(kBlock);
    while (!StopRequested()) {
      if (m_shared.transmitState.load() != 0) {
        TransmitLoop();
      } else {
        ReceiveLoop();
      }
    }
  } catch (const std::bad_alloc&) {
    // A loop's buffers or objects could not be made: the worker ends here.
    m_host.ReportMemoryError();
    Release();
    if (!StopRequested()) m_host.LoopEnded();
    return false;
  }
  Release();
  return true;
}

void SignalLoop::RequestStop() {
  {
    std::lock_guard<std::mutex> guard(m_lineLock);
    m_host.PushToTalk(false);
    m_stop.store(true);
  }
  m_host.InterruptPause();
}

void SignalLoop::RaiseLine() {
  std::lock_guard<std::mutex> guard(m_lineLock);
  if (!StopRequested()) m_host.PushToTalk(true);
}

void SignalLoop::DropLine() {
  std::lock_guard<std::mutex> guard(m_lineLock);
  m_host.PushToTalk(false);
}

void SignalLoop::Release() {
  CloseDevice();
  m_samples.reset();
  m_modulator.reset();
  m_demodulator.reset();
  DropLine();
}

bool SignalLoop::DemoMode() const {
  return m_shared.settings.demoMode != 0 || SoundCardFailed();
}

bool SignalLoop::Running(int transmitState) const {
  return !StopRequested() && (m_shared.transmitState.load() != 0) == (transmitState != 0);
}

// The operator may change the mode, sideband and transmit frequency while
// the loop runs; they are read under the lock, once per block.
PskTxContext SignalLoop::TxContext() const {
  const StationSettings& settings = m_shared.settings;
  PskTxContext context;
  context.transmitState = m_shared.transmitState.load();
  context.demoMode = DemoMode();
  context.demoSignalAmplitude = m_shared.demoSignalAmplitude;
  HostLock lock(m_host);
  context.pskMode = settings.pskMode;
  context.lowerSideband = settings.lowerSideband != 0;
  context.transmitFrequency = settings.transmitFrequency;
  return context;
}

void SignalLoop::StartTestSignal(int sampleRate) {
  m_modulator = std::make_unique<CPskModulator>();
  const PskTxContext context = TxContext();
  m_modulator->SetUp(sampleRate, context.transmitFrequency, context);
}

// After the operator has been told, the session goes on in demo mode, so
// transmissions are still paced and typed text still reaches the engine.
void SignalLoop::GiveUpSoundCard(int code) {
  // Marked before the operator is told, so whoever reads the message sees the failure.
  m_soundCardFailed.store(true);
  DropLine();
  m_host.ReportSoundError(code);
  CloseDevice();
}

void SignalLoop::CloseDevice() {
  if (!m_device) return;
  m_device->CloseInput();
  m_device->CloseOutput();
  m_device.reset();
}

void SignalLoop::ReceiveLoop() {
  const int sampleRate = WorkingSampleRate(m_shared.sampleRate, m_shared.settings.clockAdjust);
  m_silentTimeouts = 0;
  if (!DemoMode()) {
    m_device = m_host.CreateSoundDevice();
    const int code = m_device ? m_device->OpenInput() : wave_error::kMemory;
    if (code == wave_error::kBadDeviceId) {
      // No sound card: demo mode from now on, and saved with the settings.
      m_device.reset();
      HostLock lock(m_host);
      m_shared.settings.demoMode = 1;
    } else if (code != 0) {
      GiveUpSoundCard(code);
    }
  }
  DropLine();

  m_demodulator = std::make_unique<CPskDemodulator>();
  m_decimator.Clear();
  m_demodulator->SetUp(sampleRate / 2.0, kDecimatedBlock);
  m_meter.BeginA();

  const std::span<double> block(m_samples.get(), kBlock);
  while (Running(0)) {
    if (!m_device) {
      if (!m_modulator) StartTestSignal(sampleRate);
      m_modulator->Generate(block, TxContext());
      m_noise.Add(block, m_shared.demoNoiseAmplitude);
      m_meter.EndA();
      m_host.Pause(m_shared.fastDemo.load() ? kFastDemoReceivePauseMs : kDemoPauseMs);
      m_meter.BeginA();
    } else if (!ReadBlock()) {
      continue;
    }
    m_decimator.Process(block);
    int displayTab = 0;
    DemodulateBlock(displayTab);
    HandOverToDisplay(displayTab, false);
  }
  if (!StopRequested()) {
    m_modulator.reset();
    CloseDevice();
    m_demodulator.reset();
  }
}

// One block from the sound card. An overflow or time-out is answered by
// opening the input again; a failure that survives it, or time-outs that
// keep coming, end the sound card until the next start. A wait cut short by
// a stop is no failure. False when no new block was read.
bool SignalLoop::ReadBlock() {
  if (m_device->Read(std::span<double>(m_samples.get(), kBlock)) == kBlock) return true;
  if (StopRequested()) return false;
  int code = m_device->ErrorCode();
  if (RecoverableInputError(code)) {
    m_shared.overrun.store(1);
    if (code == wave_error::kInputTimeout && TooManySilentTimeouts()) {
      GiveUpSoundCard(code);
      return false;
    }
    m_device->CloseInput();
    code = m_device->OpenInput();
  }
  // Nothing new was read: the buffer still holds the block already taken.
  if (code != 0) GiveUpSoundCard(code);
  return false;
}

void SignalLoop::DemodulateBlock(int& displayTab) {
  const std::span<const double> decimated(m_samples.get(), kDecimatedBlock);
  {
    HostLock lock(m_host);
    StationSettings& settings = m_shared.settings;
    m_rxContext.settings.pskMode = settings.pskMode;
    m_rxContext.settings.mlDetector = settings.mlDetector != 0;
    m_rxContext.settings.lowerSideband = settings.lowerSideband != 0;
    m_rxContext.settings.squelchThreshold = settings.squelchThreshold;
    const double locked = m_demodulator->ProcessBlock(decimated, m_rxContext, settings.receiveFrequency,
                                                      settings.afc != 0);
    settings.receiveFrequency =
        static_cast<int>(SteerReceiveFrequency(static_cast<unsigned>(settings.receiveFrequency), locked));
    displayTab = settings.displayTab;
    PublishSyncData();
  }
  m_shared.signalQuality.store(m_rxContext.signalQuality);
  m_shared.squelchOpen.store(m_rxContext.squelchOpen ? 1 : 0);
}

// The symbol timing and the latest block's filtered samples, for the "Data
// Sync" bars and the phase-vector scope. Called under the host's lock.
void SignalLoop::PublishSyncData() {
  if (m_shared.syncHistogram) {
    std::copy(m_rxContext.syncHistogram.begin(), m_rxContext.syncHistogram.end(), m_shared.syncHistogram);
  }
  if (m_shared.syncHistory) {
    double* out = m_shared.syncHistory;
    for (const IqSample& sample : m_rxContext.syncHistory) {
      *out++ = sample.real();
      *out++ = sample.imag();
    }
  }
}

int SignalLoop::ReadDisplayTab() {
  HostLock lock(m_host);
  return m_shared.settings.displayTab;
}

// The display marks itself busy when it wakes and clears the flag just
// before it waits again. The buffer is claimed (busy set) before it is
// written, so a display that has not yet woken for the previous block never
// reads a buffer being overwritten. While transmitting the "Data Sync" tab is
// not woken at all; while receiving the display is woken every block.
void SignalLoop::HandOverToDisplay(int displayTab, bool transmitting) {
  const bool samplesShown = displayTab >= 0 && displayTab <= kLastSampleTab;
  if (transmitting && !samplesShown) return;
  int idle = 0;
  if (!m_shared.displaySamples || !m_shared.displayBusy.compare_exchange_strong(idle, 1)) return;
  if (samplesShown) {
    const double scale = transmitting ? kTransmitDisplayScale : 1.0;
    for (int i = 0; i < kDecimatedBlock; ++i) m_shared.displaySamples[i] = m_samples[i] / scale;
  }
  m_host.SignalNewSamples();
}

void SignalLoop::TransmitLoop() {
  const int sampleRate = WorkingSampleRate(m_shared.sampleRate, m_shared.settings.clockAdjust);
  m_silentTimeouts = 0;
  if (!DemoMode()) {
    m_device = m_host.CreateSoundDevice();
    const int code = m_device ? m_device->OpenOutput() : wave_error::kMemory;
    if (code != 0) {
      GiveUpSoundCard(code);
    } else {
      RaiseLine();
    }
  }
  StartTestSignal(sampleRate);
  m_modulator->SetTransmitRequests(&m_host);
  m_modulator->SetCharacterSource(m_characterSource);
  m_decimator.Clear();

  const std::span<double> block(m_samples.get(), kBlock);
  while (Running(1)) {
    m_modulator->Generate(block, TxContext());
    if (!m_device) {
      m_meter.EndA();
      m_host.Pause(m_shared.fastDemo.load() ? kFastDemoTransmitPauseMs : kDemoPauseMs);
      m_meter.BeginA();
    } else {
      WriteBlock();
    }
    m_decimator.Process(block);
    HandOverToDisplay(ReadDisplayTab(), true);
  }
  if (!StopRequested()) {
    // The queued sound plays out; the line drops when the receive loop starts.
    CloseDevice();
    m_modulator.reset();
  }
}

// One block to the sound card; an underflow or time-out is answered by
// opening the output again and writing the block there; a failure that
// survives it, or time-outs that keep coming, end the sound card until the
// next start. A wait cut short by a stop is no failure.
bool SignalLoop::WriteBlock() {
  const std::span<const double> block(m_samples.get(), kBlock);
  if (m_device->Write(block) == kBlock) return true;
  if (StopRequested()) return false;
  int code = m_device->ErrorCode();
  if (RecoverableOutputError(code)) {
    m_shared.overrun.store(1);
    if (code == wave_error::kOutputTimeout && TooManySilentTimeouts()) {
      GiveUpSoundCard(code);
      return false;
    }
    m_device->CloseOutput();
    code = m_device->OpenOutput();
    // The block just modulated is played on the reopened output.
    if (code == 0 && m_device->Write(block) != kBlock) code = m_device->ErrorCode();
  }
  if (code != 0) {
    GiveUpSoundCard(code);
    return false;
  }
  return true;
}

// A reopen "cures" a time-out of a driver that has stopped answering only
// until the next wait: the transmitter would stay keyed with no audio. A
// driver that handed back a buffer since the last opening starts the count
// afresh.
bool SignalLoop::TooManySilentTimeouts() {
  m_silentTimeouts = m_device->DriverAnswered() ? 1 : m_silentTimeouts + 1;
  return m_silentTimeouts >= kSilentTimeoutsToFail;
}
