#include "psk/runtime/signal_thread_win32.h"

#include <atomic>

#include "document/document_lock.h"
#include "document/tessel_doc.h"
#include "framework/gdi_handles.h"
#include "framework/resource_strings.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/push_to_talk_win32.h"
#include "psk/runtime/signal_loop.h"
#include "psk/runtime/signal_worker.h"
#include "psk/runtime/wave_device_win32.h"
#include "psk/runtime/wave_error_text.h"
#include "resource.h"

namespace {

constexpr char kNotifyClass[] = "KorvenSignalNotify";
constexpr UINT kMsgSoundError = WM_APP + 1;   // wParam: the code
constexpr UINT kMsgMemoryError = WM_APP + 2;
constexpr UINT kMsgLoopEnded = WM_APP + 3;

static_assert(CTesselDoc::kSyncBins == kSyncHistogramBins);
static_assert(CTesselDoc::kSyncHistoryValues == 2 * kSyncHistorySamples);

// The wave device as the loop sees it: the document's format, one block
// per buffer, waits cut short by the stop event. The loop uses one
// direction per device.
class WaveSoundDevice : public SoundDevice {
 public:
  WaveSoundDevice(const WAVEFORMATEX& format, const WaveApi& api, HANDLE stopEvent) : m_format(format), m_wave(api) {
    m_wave.SetStopEvent(stopEvent);
  }
  ~WaveSoundDevice() override {
    m_wave.CloseInput();
    m_wave.CloseOutput();
  }
  int OpenInput() override { return m_wave.OpenInput(m_format, SignalLoop::kBlock); }
  int Read(std::span<double> samples) override { return m_wave.Read(samples); }
  void CloseInput() override { m_wave.CloseInput(); }
  int OpenOutput() override { return m_wave.OpenOutput(m_format, SignalLoop::kBlock); }
  int Write(std::span<const double> samples) override { return m_wave.Write(samples); }
  void CloseOutput() override { m_wave.CloseOutput(); }
  int ErrorCode() const override { return m_wave.ErrorCode(); }
  bool DriverAnswered() const override { return m_wave.InputAnswered() || m_wave.OutputAnswered(); }

 private:
  WAVEFORMATEX m_format;
  CWaveDevice m_wave;
};

}  // namespace

// The loop's view of the document, the sound card and the user interface.
class CSignalThread::Host : public SignalHost {
 public:
  Host(CTesselDoc& document, HWND notifyWindow, const WaveApi& waveApi)
      : m_document(document),
        m_notifyWindow(notifyWindow),
        m_waveApi(waveApi),
        m_stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

  std::unique_ptr<SoundDevice> CreateSoundDevice() override {
    return std::make_unique<WaveSoundDevice>(m_document.m_sampleFormat, m_waveApi, m_stopEvent.Get());
  }
  void Lock() override { EnterCriticalSection(&m_document.m_lock); }
  void Unlock() override { LeaveCriticalSection(&m_document.m_lock); }
  void Pause(int milliseconds) override {
    if (m_stopEvent) {
      WaitForSingleObject(m_stopEvent.Get(), static_cast<DWORD>(milliseconds));
    } else {
      Sleep(static_cast<DWORD>(milliseconds));
    }
  }
  void InterruptPause() override {
    if (m_stopEvent) SetEvent(m_stopEvent.Get());
  }
  void ClearInterrupt() override {
    if (m_stopEvent) ResetEvent(m_stopEvent.Get());
  }
  void PushToTalk(bool on) override {
    if (on) {
      int port = 0;
      {
        DocumentLock lock(m_document);  // General Setup may change the port meanwhile
        port = m_document.m_pSettings->pttPort;
      }
      m_line.Raise(port);
    } else {
      m_line.Drop();
    }
    m_keyed.store(m_line.Keyed());
  }
  // The text is looked up on the user-interface thread.
  void ReportSoundError(int code) override {
    PostMessageA(m_notifyWindow, kMsgSoundError, static_cast<WPARAM>(code), 0);
  }
  void ReportMemoryError() override { PostMessageA(m_notifyWindow, kMsgMemoryError, 0, 0); }
  void LoopEnded() override { PostMessageA(m_notifyWindow, kMsgLoopEnded, 0, 0); }
  void SignalNewSamples() override {
    if (m_document.m_newSamplesEvent) SetEvent(m_document.m_newSamplesEvent);
  }
  // Each pane handle is read once: a null handle would post to this thread.
  void RequestNextCharacters() override {
    if (HWND pane = m_document.m_hXmitWnd) PostMessageA(pane, WM_XMIT_REQUEST, 0, 0);
  }
  void OnPskCharacter(uint8_t character) override {
    if (HWND pane = m_document.m_hRcvWnd) PostMessageA(pane, WM_PSK_CHARACTER, character, 0);
  }

  // Only while no worker runs.
  PushToTalkLine& Line() { return m_line; }
  void SetWaveApi(const WaveApi& api) { m_waveApi = api; }
  bool Keyed() const { return m_keyed.load(); }
  CTesselDoc& Document() { return m_document; }

 private:
  CTesselDoc& m_document;
  HWND m_notifyWindow;
  WaveApi m_waveApi;
  KernelHandle m_stopEvent;
  PushToTalkLine m_line;
  std::atomic<bool> m_keyed{false};
};

CSignalThread::CSignalThread() : m_serialLines(&SystemSerialLines()) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &NotifyProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kNotifyClass;
  RegisterClassA(&windowClass);  // fails harmlessly once registered
  m_notifyWindow = CreateWindowExA(0, kNotifyClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  if (m_notifyWindow) SetWindowLongPtrA(m_notifyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_showMessage = [this](const std::string& text, UINT style) {
    HWND receivePane = m_host ? m_host->Document().m_hRcvWnd : nullptr;
    HWND owner = receivePane ? GetAncestor(receivePane, GA_ROOT) : nullptr;
    MessageBoxA(owner, text.c_str(), AppTitle().c_str(), style);
  };
}

CSignalThread::~CSignalThread() {
  Stop();
  if (m_notifyWindow) DestroyWindow(m_notifyWindow);
}

void CSignalThread::Start(CTesselDoc* document) {
  CpuMeter::Process().Reset();
  if (!document) return;
  if (m_worker && m_worker->Running()) return;
  if (!m_host || &m_host->Document() != document) {
    // A loop belongs to one document; a finished worker is collected first.
    m_worker.reset();
    m_loop.reset();
    m_host.reset();
    m_host = std::make_unique<Host>(*document, m_notifyWindow, m_waveApi);
    m_host->Line().SetLines(*m_serialLines);
    CTesselDoc& doc = *document;
    SignalShared shared{doc.m_transmitState,
                        doc.m_fastDemo,
                        doc.m_displayBusy,
                        doc.m_overrun,
                        doc.m_signalQuality,
                        doc.m_squelchOpen,
                        *doc.m_pSettings,
                        doc.m_displaySamples.get(),
                        doc.m_syncHistogram.data(),
                        doc.m_syncHistory.get(),
                        doc.m_demoSignalAmplitude,
                        doc.m_demoNoiseAmplitude,
                        static_cast<int>(doc.m_sampleFormat.nSamplesPerSec)};
    m_loop = std::make_unique<SignalLoop>(shared, *m_host, CpuMeter::Process());
    m_loop->SetCharacterSource(m_characterSource);
    m_worker = std::make_unique<SignalWorker>(*m_loop);
  }
  // Without a thread the engine stays stopped, as after a fatal error.
  m_endedOnItsOwn = !m_worker->Start();
  TellPanePacing(m_endedOnItsOwn);
}

// The loop drops the line on this thread before it asks the worker to stop,
// and cuts its waits short: the worker ends at once.
void CSignalThread::Stop() {
  if (!m_worker) return;
  m_worker->Stop();
  // The worker has ended and dropped the line; make sure of it.
  if (m_host) m_host->PushToTalk(false);
  TellPanePacing(true);
}

void CSignalThread::OnLoopEnded() {
  if (Running()) return;  // a restart came first
  m_endedOnItsOwn = true;
  TellPanePacing(true);
}

void CSignalThread::TellPanePacing(bool ownPacing) const {
  HWND pane = m_host ? m_host->Document().m_hXmitWnd : nullptr;
  if (pane) PostMessageA(pane, WM_XMIT_OWN_PACING, ownPacing ? 1 : 0, 0);
}

bool CSignalThread::Running() const { return m_worker && m_worker->Running(); }

bool CSignalThread::SoundCardFailed() const { return m_loop && m_loop->SoundCardFailed(); }

bool CSignalThread::Keyed() const { return m_host && m_host->Keyed(); }

void CSignalThread::SetSerialLines(SerialLines& lines) {
  if (Running()) return;
  m_serialLines = &lines;
  if (m_host) m_host->Line().SetLines(lines);
}

void CSignalThread::SetWaveApi(const WaveApi& api) {
  if (Running()) return;
  m_waveApi = api;
  if (m_host) m_host->SetWaveApi(api);
}

void CSignalThread::SetCharacterSource(PskCharacterSource* source) {
  if (Running()) return;
  m_characterSource = source;
  if (m_loop) m_loop->SetCharacterSource(source);
}

void CSignalThread::ShowSoundError(int code) {
  const std::string text = wave_error::Text(code);
  if (!text.empty() && m_showMessage) m_showMessage(text, MB_OK);
}

void CSignalThread::ShowMemoryError() {
  if (m_showMessage) m_showMessage(kMemoryErrorText, MB_OK | MB_ICONSTOP);
}

LRESULT CALLBACK CSignalThread::NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSignalThread*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == kMsgSoundError) {
    self->ShowSoundError(static_cast<int>(wParam));
    return 0;
  }
  if (self && message == kMsgMemoryError) {
    self->ShowMemoryError();
    return 0;
  }
  if (self && message == kMsgLoopEnded) {
    self->OnLoopEnded();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
