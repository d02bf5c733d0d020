#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "framework/gdi_handles.h"
#include "psk/display/display_fft.h"
#include "psk/display/display_frame_geometry.h"
#include "psk/display/display_zoom.h"

// What one frame of the display is drawn from.
struct SpectrumFrameInput {
  int tab = 0;            // 0 Spectrum, 1 Waterfall, 2 Input, 3 Data Sync; others draw black
  bool slow = false;      // stronger averaging
  bool newData = false;   // a block was handed over: run the FFT
  double* samples = nullptr;  // spectrum::kFftSize samples; windowed in place by the FFT
  const double* syncHistory = nullptr;  // spectrum::kSyncHistoryPairs (I, Q) pairs, or none
  const std::array<int, spectrum::kSyncBins>* histogram = nullptr;
  bool overrun = false;   // the sound card had to be reopened
  SpectrumZoomWindow zoom;
};

// Draws the display's frames into an off-screen image: the four views, the
// phase scope and the two warnings. Owns the FFT with its running average,
// the per-bin values, the pens and the two waterfall images.
class CSpectrumRenderer {
 public:
  static constexpr char kOverloadText[] = "Reduce Audio Level";
  static constexpr char kOverrunText[] = "CPU Too Slow";

  CSpectrumRenderer();

  // New size: recreates both waterfall images (black) and the frame.
  void SetSize(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Zeroes the per-bin values.
  void ClearValues() { m_values.fill(0); }
  // Blacks out the waterfall before its next frame.
  void ClearWaterfall() { m_clearWaterfall = true; }

  void Render(const SpectrumFrameInput& input);

  // The last frame, to copy to the screen (null before the first frame).
  HDC FrameDc() const { return m_frame.Dc(); }
  // Pixel of the last frame as a COLORREF; CLR_INVALID outside it.
  COLORREF Pixel(int x, int y) const;
  bool OverloadShown() const { return m_overload.Shown(); }
  int AveragingCount() const { return m_averaging; }

 private:
  void DrawMarker(const SpectrumFrameInput& input);
  void DrawSpectrum(const SpectrumFrameInput& input);
  void DrawWaterfall(const SpectrumFrameInput& input);
  void DrawPhaseScope(const SpectrumFrameInput& input);
  void DrawInput(const SpectrumFrameInput& input);
  void DrawSyncBars(const SpectrumFrameInput& input);
  void DrawSegment(const spectrum::Segment& segment);
  void DrawWarning(const char* text);

  int m_width = 0;
  int m_height = 0;
  int m_averaging = 0;
  bool m_clearWaterfall = true;
  bool m_waterfallToggle = false;
  spectrum::OverloadWarning m_overload;
  CSpectrumFft m_fft;
  CSpectrumFft::BinValues m_values{};

  GdiObject<HPEN> m_redPen;
  GdiObject<HPEN> m_greenPen;
  GdiObject<HPEN> m_yellowDottedPen;
  GdiObject<HPEN> m_greyPen;
  GdiObject<HPEN> m_cyanPen;
  GdiObject<HPEN> m_bluePen;

  OffscreenBitmap m_frame;
  std::array<OffscreenBitmap, 2> m_waterfall;

  // Scratch space reused every frame.
  std::vector<spectrum::Point> m_line;
  std::vector<POINT> m_polyline;
  std::vector<spectrum::Segment> m_segments;
  spectrum::InputTrace m_trace;
};
