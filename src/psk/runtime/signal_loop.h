#pragma once

// The signal-processing thread's work, free of any platform: per block of
// 4096 samples the receive loop (sound card or demo test signal, input
// decimation, demodulation and frequency steering, display hand-over) while
// the transmit state is 0, the transmit loop (modulator, one request for the
// next characters per block, sound card or demo pacing, push-to-talk) while
// it is 1. The thread, the wave device, the lock, the events and the posted
// messages come from a SignalHost.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "document/station_settings.h"
#include "psk/receive/input_decimator.h"
#include "psk/receive/psk_demodulator.h"
#include "psk/receive/psk_rx_context.h"
#include "psk/runtime/sound_device.h"
#include "psk/transmit/noise_source.h"
#include "psk/transmit/psk_modulator.h"
#include "psk/transmit/psk_tx_context.h"

class CpuMeter;

// What the loop shares with the user interface and the display thread.
// Flags are atomics. The settings the operator may change while the loop
// runs (frequencies, AFC, PSK mode, sideband, detector, squelch, display tab)
// are read and written under the host's lock; the loop writes the receive
// frequency, the demo flag, the sync histogram and history under it too. The
// clock adjust, the demo amplitudes and the demo flag change from outside
// only while the loop is stopped.
struct SignalShared {
  std::atomic<int>& transmitState;
  std::atomic<int>& fastDemo;
  std::atomic<int>& displayBusy;
  std::atomic<int>& overrun;
  std::atomic<int>& signalQuality;
  std::atomic<int>& squelchOpen;
  StationSettings& settings;
  double* displaySamples;  // 2048 doubles, written only while the display is not busy
  int* syncHistogram;      // kSyncHistogramBins symbol-timing figures, or none
  double* syncHistory;     // kSyncHistorySamples interleaved (I, Q) pairs, or none
  const double& demoSignalAmplitude;
  const double& demoNoiseAmplitude;
  int sampleRate;  // the sound card's nominal rate
};

class SignalHost : public PskTransmitRequests, public PskCharacterSink {
 public:
  virtual ~SignalHost() = default;

  // A closed sound card; null when none can be made.
  virtual std::unique_ptr<SoundDevice> CreateSoundDevice() = 0;
  // The document's lock.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Waits the time a demo block would take; returns early once a stop is requested.
  virtual void Pause(int milliseconds) = 0;
  // Raises (true) or drops (false) the push-to-talk line. Called from the
  // loop's thread, and from the thread that requests a stop; never from two
  // at once.
  virtual void PushToTalk(bool on) = 0;
  // Tells the operator about a sound-card failure (code) or a lack of memory.
  // Must not wait for the user interface.
  virtual void ReportSoundError(int code) = 0;
  virtual void ReportMemoryError() = 0;
  // Wakes the display: new samples are in the shared buffer.
  virtual void SignalNewSamples() = 0;
  // A stop was requested (from another thread): cut a pause short. Cleared
  // again before the next start.
  virtual void InterruptPause() {}
  virtual void ClearInterrupt() {}
  // The loop has ended without being asked to (a fatal error, already
  // reported); the last call on the loop's thread.
  virtual void LoopEnded() {}
};

class SignalLoop {
 public:
  static constexpr int kBlock = 4096;
  static constexpr int kDecimatedBlock = kBlock / 2;
  static constexpr int kDemoPauseMs = 350;
  static constexpr int kFastDemoReceivePauseMs = 20;
  static constexpr int kFastDemoTransmitPauseMs = 10;
  static constexpr double kTransmitDisplayScale = 3.162;
  static constexpr int kLastSampleTab = 2;  // tabs 0..2 show samples; 3 is "Data Sync"
  // Time-outs in a row, with the driver handing back nothing in between,
  // after which the sound card counts as failed.
  static constexpr int kSilentTimeoutsToFail = 3;

  SignalLoop(SignalShared shared, SignalHost& host, CpuMeter& meter);
  ~SignalLoop();
  SignalLoop(const SignalLoop&) = delete;
  SignalLoop& operator=(const SignalLoop&) = delete;

  // The worker's body: alternates between the loops until a stop is
  // requested, then releases everything and drops the push-to-talk line.
  // Each run tries the sound card afresh. Returns false when it ended for
  // lack of memory (reported to the host).
  bool Run();

  // Any thread. The push-to-talk line drops at once, on the calling thread,
  // and stays down; the loop notices the stop at the next block boundary or
  // as soon as a pause or a sound-card wait is cut short.
  void RequestStop();
  void ClearStop() {
    m_stop.store(false);
    m_host.ClearInterrupt();
  }
  bool StopRequested() const { return m_stop.load(); }

  // What the transmit loop's modulator sends (none: it idles, and the text
  // goes to the engine on the requests). Set only while no worker runs.
  void SetCharacterSource(PskCharacterSource* source) { m_characterSource = source; }

  // After a sound-card failure the loops pace in demo mode until the next
  // run, without touching the stored demo setting.
  bool SoundCardFailed() const { return m_soundCardFailed.load(); }

 private:
  void ReceiveLoop();
  void TransmitLoop();
  void Release();

  // The push-to-talk line, from the loop's thread. Once a stop is requested
  // the line is not raised again.
  void RaiseLine();
  void DropLine();

  bool DemoMode() const;
  bool Running(int transmitState) const;
  PskTxContext TxContext() const;
  void StartTestSignal(int sampleRate);
  void GiveUpSoundCard(int code);
  // Closes both directions of the sound card, if one is open, and lets it go.
  void CloseDevice();
  bool ReadBlock();
  bool WriteBlock();
  // A time-out the driver did nothing to prevent is counted; true when it
  // is the last one tolerated in a row.
  bool TooManySilentTimeouts();
  void DemodulateBlock(int& displayTab);
  void PublishSyncData();
  void HandOverToDisplay(int displayTab, bool transmitting);
  int ReadDisplayTab();

  SignalShared m_shared;
  SignalHost& m_host;
  CpuMeter& m_meter;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_soundCardFailed{false};
  // Orders the line's changes with the stop request: a stop drops the line
  // and sets the request as one step, so the loop cannot raise it between.
  std::mutex m_lineLock;
  int m_silentTimeouts = 0;  // in the current loop
  PskCharacterSource* m_characterSource = nullptr;

  // Owned by the worker while it runs.
  std::unique_ptr<double[]> m_samples;
  InputDecimator m_decimator;
  std::unique_ptr<CPskDemodulator> m_demodulator;
  std::unique_ptr<SoundDevice> m_device;
  std::unique_ptr<CPskModulator> m_modulator;
  GaussianNoiseSource m_noise{0};
  PskRxContext m_rxContext;
};
