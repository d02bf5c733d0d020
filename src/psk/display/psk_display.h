#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <mutex>

#include "framework/gdi_handles.h"
#include "psk/display/display_frame_geometry.h"
#include "psk/display/display_renderer.h"
#include "psk/display/display_zoom.h"

class CTesselDoc;

// The spectrum / waterfall / input / sync display in a rectangle of the
// console form. A display thread of its own (below normal priority) draws a
// frame whenever the signal thread hands over a block (new-samples event) or
// the form asks for a redraw (wake event), off-screen, and copies it to the
// form in one operation. While it draws, the document's busy flag is 1 and the
// signal thread skips the hand-over, so a slow display drops blocks.
class CSpectrumDisplay {
 public:
  CSpectrumDisplay();
  virtual ~CSpectrumDisplay();
  CSpectrumDisplay(const CSpectrumDisplay&) = delete;
  CSpectrumDisplay& operator=(const CSpectrumDisplay&) = delete;

  // The draw rectangle (0, 0, width, height): the display placeholder's client rectangle.
  void SetSize(int left, int top, int right, int bottom);
  // Called whenever the form paints: restarts the display thread over the
  // placeholder's place in `view`, with fresh waterfall images, and redraws.
  void SetUp(HWND placeholder, HWND view, CTesselDoc* document);
  void StartThread();
  void StopThread();
  bool ThreadRunning() const { return static_cast<bool>(m_worker); }
  // The display thread's priority, THREAD_PRIORITY_ERROR_RETURN without one.
  int ThreadPriority() const;

  // The view to draw (the settings' display tab) and stronger averaging.
  void SetDisplayTab(int tab) { m_displayTab = tab; }
  void SetSlow(bool slow) { m_slow = slow; }

  void SetZoom(int zoom, bool recentre);
  // A click at view x: moves the marker there and takes the centre bin from it.
  void Click(int x);
  bool PointInDisplay(int x, int y) const;
  RECT Position() const;
  int FirstBin() const;
  int LastBin() const;
  int CentreBin() const;
  int Zoom() const;
  int MarkerX() const;
  void SetCentreBin(int bin);
  // Zeroes the spectrum values and blacks out the waterfall (the view changed).
  void ClearValues();

  // Draws one frame and copies it to the view; the display thread's work.
  virtual void DrawFrame(bool newData);
  // Frames drawn so far (any thread may read it).
  long FramesDrawn() const { return m_framesDrawn; }
  // The frame drawing, for reading its pixels while the thread is stopped.
  const CSpectrumRenderer& Renderer() const { return m_renderer; }

  static constexpr DWORD kThreadExitCode = 6;
  // The longest the display waits for a block the signal thread is filling.
  static constexpr DWORD kFillWaitMs = 1000;

 private:
  static DWORD WINAPI ThreadProc(void* self);
  DWORD Run();
  void SignalWake() const;
  void ReadSyncData();

  std::atomic<bool> m_stopRequest{false};
  std::atomic<bool> m_clearRequest{false};  // values and waterfall, at the next frame
  std::atomic<int> m_displayTab{0};
  std::atomic<bool> m_slow{false};
  std::atomic<long> m_framesDrawn{0};

  // The zoom window, size and position, shared by the user interface and the display thread.
  mutable std::mutex m_geometryLock;
  SpectrumZoomWindow m_zoom;
  RECT m_drawRect{};
  RECT m_position{};

  // Display thread only (or while it is stopped).
  CSpectrumRenderer m_renderer;
  std::array<double, 2 * spectrum::kSyncHistoryPairs> m_syncHistory{};
  std::array<int, spectrum::kSyncBins> m_histogram{};

  CTesselDoc* m_document = nullptr;
  HWND m_window = nullptr;
  KernelHandle m_worker;
};
