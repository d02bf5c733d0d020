/*
 * Draws the display on a worker thread and passes the user interface's changes to it. SetUp stops
 * the worker before it changes the document, window handle or renderer, which are used without a
 * lock. The zoom window and the rectangles are shared under the geometry lock; tab, averaging and
 * clear requests are atomics that the next frame picks up. Run waits for a block or a wake, claims
 * the document's busy flag and calls DrawFrame, which copies the shared state, renders off-screen
 * and copies the picture to the view.
 */
#include "psk/display/psk_display.h"

#include <algorithm>

#include "document/tessel_doc.h"
#include "psk/runtime/cpu_meter.h"

// Samples go to the renderer as a bare pointer, and the sync history is copied by this class's own
// size, so the document's arrays must match these sizes.
static_assert(CTesselDoc::kDisplaySamples == static_cast<size_t>(spectrum::kFftSize));
static_assert(CTesselDoc::kSyncHistoryValues == 2 * static_cast<size_t>(spectrum::kSyncHistoryPairs));
static_assert(CTesselDoc::kSyncBins == spectrum::kSyncBins);

CSpectrumDisplay::CSpectrumDisplay() = default;

// The worker runs on this object's members, so it has to end before they are destroyed.
CSpectrumDisplay::~CSpectrumDisplay() { StopThread(); }

void CSpectrumDisplay::SetSize(int left, int top, int right, int bottom) {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  m_drawRect = RECT{left, top, right, bottom};
}

void CSpectrumDisplay::SetUp(HWND placeholder, HWND view, CTesselDoc* document) {
  StopThread();
  m_document = document;
  m_window = view;
  int width = 0;
  int height = 0;
  {
    std::lock_guard<std::mutex> lock(m_geometryLock);
    RECT place{};
    RECT viewRect{};
    GetWindowRect(placeholder, &place);
    GetWindowRect(view, &viewRect);
    // The size comes from the last SetSize, not from the placeholder, so SetSize has to be called
    // first.
    width = m_drawRect.right;
    height = m_drawRect.bottom;
    // Both are screen rectangles, so the difference is an offset from the view's outer corner: a
    // placeholder at 110 in a view at 10 gives 99.
    m_position.left = place.left - viewRect.left - 1;
    m_position.top = place.top - viewRect.top - 1;
    m_position.right = m_position.left + width;
    m_position.bottom = m_position.top + height;
  }
  if (width != m_renderer.Width() || height != m_renderer.Height()) {
    m_renderer.SetSize(width, height);
  } else {
    m_renderer.ClearWaterfall();
  }
  StartThread();
  SignalWake();
}

void CSpectrumDisplay::StartThread() {
  // A second call while the worker exists does nothing. Run uses the document unchecked, so no
  // thread starts without one.
  if (m_worker || !m_document) return;
  m_stopRequest = false;
  // Created suspended so that the priority is set and m_worker holds the handle before Run begins.
  HANDLE thread = CreateThread(nullptr, 0, &CSpectrumDisplay::ThreadProc, this, CREATE_SUSPENDED, nullptr);
  if (!thread) return;
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  m_worker.Reset(thread);
  ResumeThread(thread);
}

void CSpectrumDisplay::StopThread() {
  if (!m_worker) return;
  // Set before the wake, because Run tests the flag once its wait returns; the wake is what ends
  // that endless wait.
  m_stopRequest = true;
  ResumeThread(m_worker.Get());
  SignalWake();
  // Waits for a frame in progress to finish. The caller must not hold m_geometryLock, which
  // DrawFrame needs, or neither thread could go on.
  WaitForSingleObject(m_worker.Get(), INFINITE);
  m_worker.Reset();
}

int CSpectrumDisplay::ThreadPriority() const {
  return m_worker ? GetThreadPriority(m_worker.Get()) : THREAD_PRIORITY_ERROR_RETURN;
}

DWORD WINAPI CSpectrumDisplay::ThreadProc(void* self) { return static_cast<CSpectrumDisplay*>(self)->Run(); }

DWORD CSpectrumDisplay::Run() {
  CTesselDoc& doc = *m_document;
  // When both events are set the wait reports the lower index, so a new block is seen before a
  // plain redraw.
  const HANDLE events[2] = {doc.m_newSamplesEvent, doc.m_displayWakeEvent};
  while (!m_stopRequest) {
    // Gives the sample buffer back, so the signal thread can fill it while this thread waits.
    doc.m_displayBusy = 0;
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    bool newSamples = woken == WAIT_OBJECT_0;
    // Claims the buffer and learns in the same step who held it. An old value of 1 after a
    // new-samples event is no conflict, since that block is already complete.
    if (doc.m_displayBusy.exchange(1) != 0 && !newSamples) {
      // Woken for a redraw just as the signal thread claimed the buffer: it
      // is filling it now and signals when done. Draw that block instead of
      // reading the buffer while it is written.
      newSamples = WaitForSingleObject(doc.m_newSamplesEvent, kFillWaitMs) == WAIT_OBJECT_0;
      if (!newSamples) continue;
    }
    if (m_stopRequest) break;
    if (woken != WAIT_OBJECT_0 && woken != WAIT_OBJECT_0 + 1) break;  // no events to wait on
    CpuMeter::Process().BeginB();
    DrawFrame(newSamples);
    CpuMeter::Process().EndB();
  }
  return kThreadExitCode;
}

void CSpectrumDisplay::ReadSyncData() {
  // The demodulator writes these inside the document's lock. A display that
  // waited for it would wait for the signal thread, so a busy lock just
  // keeps the last history (and the bars fall to zero for a frame).
  m_histogram.fill(0);
  if (!m_document || !m_document->m_syncHistory) return;
  if (!TryEnterCriticalSection(&m_document->m_lock)) return;
  std::copy_n(m_document->m_syncHistory.get(), m_syncHistory.size(), m_syncHistory.begin());
  for (int i = 0; i < spectrum::kSyncBins; ++i) {
    m_histogram[i] = m_document->m_syncHistogram[i];
    // Reset under the same lock as the read, so the bars show what was counted since the last
    // successful read.
    m_document->m_syncHistogram[i] = 0;
  }
  LeaveCriticalSection(&m_document->m_lock);
}

void CSpectrumDisplay::DrawFrame(bool newData) {
  SpectrumFrameInput input;
  RECT position{};
  {
    std::lock_guard<std::mutex> lock(m_geometryLock);
    // Working on a copy keeps the lock short; user interface calls need not wait for the
    // rendering.
    input.zoom = m_zoom;
    position = m_position;
  }
  // Reads and resets in one step, so a request that arrives later stays set for the next frame.
  if (m_clearRequest.exchange(false)) {
    m_renderer.ClearValues();
    m_renderer.ClearWaterfall();
  }
  input.tab = m_displayTab;
  input.slow = m_slow;
  input.newData = newData;
  if (m_document) {
    input.samples = m_document->m_displaySamples.get();
    input.overrun = m_document->m_overrun.exchange(0) != 0;
    ReadSyncData();
    input.syncHistory = m_syncHistory.data();
    input.histogram = &m_histogram;
  }
  m_renderer.Render(input);
  if (m_window && m_renderer.FrameDc()) {
    WindowDc dc(m_window);
    if (dc.Get()) {
      BitBlt(dc.Get(), position.left, position.top, m_renderer.Width(), m_renderer.Height(), m_renderer.FrameDc(), 0,
             0, SRCCOPY);
    }
  }
  // Counts rendered frames, even those with no window to copy to.
  ++m_framesDrawn;
}

void CSpectrumDisplay::SignalWake() const {
  if (m_document && m_document->m_displayWakeEvent) SetEvent(m_document->m_displayWakeEvent);
}

// Redrawn at once only when the window or the marker moved on the screen:
// the console sets the zoom again at every step of the AFC.
void CSpectrumDisplay::SetZoom(int zoom, bool recentre) {
  bool moved = false;
  {
    std::lock_guard<std::mutex> lock(m_geometryLock);
    const SpectrumZoomWindow before = m_zoom;
    m_zoom.SetZoom(zoom, recentre, m_drawRect.right);
    // The columns are compared too, because a new display width can move them while the bins stay
    // the same.
    moved = m_zoom.zoom != before.zoom || m_zoom.firstBin != before.firstBin || m_zoom.lastBin != before.lastBin ||
            m_zoom.markerX != before.markerX || m_zoom.xPositions != before.xPositions;
  }
  if (moved) SignalWake();
}

void CSpectrumDisplay::Click(int x) {
  {
    std::lock_guard<std::mutex> lock(m_geometryLock);
    // Turns view x into display x. The window's edges stay put until the next SetZoom.
    m_zoom.Click(x - m_position.left, m_drawRect.right);
  }
  SignalWake();
}

bool CSpectrumDisplay::PointInDisplay(int x, int y) const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  const POINT point{x, y};
  // PtInRect leaves out the right and bottom edges, so a display at 99 that is 200 wide takes x
  // from 99 to 298.
  return PtInRect(&m_position, point) != FALSE;
}

RECT CSpectrumDisplay::Position() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_position;
}

int CSpectrumDisplay::FirstBin() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_zoom.firstBin;
}

int CSpectrumDisplay::LastBin() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_zoom.lastBin;
}

int CSpectrumDisplay::CentreBin() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_zoom.centreBin;
}

int CSpectrumDisplay::Zoom() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_zoom.zoom;
}

int CSpectrumDisplay::MarkerX() const {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  return m_zoom.markerX;
}

// Neither moves the marker nor wakes the worker; the next SetZoom places the marker from the new
// bin.
void CSpectrumDisplay::SetCentreBin(int bin) {
  std::lock_guard<std::mutex> lock(m_geometryLock);
  m_zoom.SetCentreBin(bin);
}

// Only leaves a request, since the renderer belongs to the display thread. Without a wake, it
// takes effect at the next frame drawn for another reason.
void CSpectrumDisplay::ClearValues() { m_clearRequest = true; }
