#include "psk/display/display_renderer.h"

#include <algorithm>
#include <cstring>

#include "psk/display/waterfall_palette.h"

using namespace spectrum;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr double kSpectrumScale = 0.1;   // x height: a log power of 10 fills the display
constexpr double kWaterfallScale = 25.5; // a log power of 10 is the last colour

DWORD DibColour(const PaletteColour& c) {
  return (static_cast<DWORD>(c.red) << 16) | (static_cast<DWORD>(c.green) << 8) | c.blue;
}

}  // namespace

CSpectrumRenderer::CSpectrumRenderer()
    : m_redPen(CreatePen(PS_SOLID, 0, kRed)),
      m_greenPen(CreatePen(PS_SOLID, 0, kGreen)),
      m_yellowDottedPen(CreatePen(PS_DOT, 0, kYellow)),
      m_greyPen(CreatePen(PS_SOLID, 0, kGrey)),
      m_cyanPen(CreatePen(PS_SOLID, 0, kCyan)),
      m_bluePen(CreatePen(PS_SOLID, 0, kBlue)) {}

void CSpectrumRenderer::SetSize(int width, int height) {
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
  m_frame.Create(m_width, m_height);
  for (OffscreenBitmap& image : m_waterfall) image.Create(m_width, m_height);
  m_clearWaterfall = true;
}

COLORREF CSpectrumRenderer::Pixel(int x, int y) const {
  if (!m_frame || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  GdiFlush();
  const DWORD v = m_frame.Bits()[static_cast<size_t>(y) * m_width + x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

void CSpectrumRenderer::Render(const SpectrumFrameInput& input) {
  if (!m_frame) return;
  HDC dc = m_frame.Dc();
  PatBlt(dc, 0, 0, m_width, m_height, BLACKNESS);
  SetBkMode(dc, TRANSPARENT);
  SelectedObject pen(dc, m_yellowDottedPen.Get());
  SelectedObject brush(dc, GetStockObject(NULL_BRUSH));

  bool clipped = false;
  switch (input.tab) {
    case 0:
      DrawMarker(input);
      m_averaging = input.slow ? 6 : 2;
      {
        SelectedObject grey(dc, m_greyPen.Get());
        for (int line = 1; line <= kGridLines; ++line) {
          const int y = GridLineY(line, m_height);
          MoveToEx(dc, 0, y, nullptr);
          LineTo(dc, m_width, y);
        }
      }
      if (input.newData && input.samples) {
        clipped = m_fft.Power(input.samples, input.zoom.firstBin, input.zoom.lastBin, kSpectrumScale * m_height,
                              m_averaging, m_values);
      }
      DrawSpectrum(input);
      DrawPhaseScope(input);
      break;
    case 1:
      DrawMarker(input);
      m_averaging = input.slow ? 4 : 1;
      if (input.newData && input.samples) {
        clipped = m_fft.Power(input.samples, kWaterfallFirstFftBin, kWaterfallLastFftBin, kWaterfallScale,
                              m_averaging, m_values);
      }
      DrawWaterfall(input);
      DrawPhaseScope(input);
      break;
    case 2:
      DrawInput(input);
      break;
    case 3:
      DrawSyncBars(input);
      break;
    default:
      break;  // no such view: a black frame
  }

  if (m_overload.Update(input.newData, clipped)) DrawWarning(kOverloadText);
  if (input.overrun) DrawWarning(kOverrunText);
}

void CSpectrumRenderer::DrawMarker(const SpectrumFrameInput& input) {
  HDC dc = m_frame.Dc();
  MoveToEx(dc, input.zoom.markerX, 0, nullptr);
  LineTo(dc, input.zoom.markerX, m_height);
}

void CSpectrumRenderer::DrawSpectrum(const SpectrumFrameInput& input) {
  SpectrumLine(input.zoom, m_values, m_height, m_line);
  if (m_line.size() < 2) return;
  m_polyline.resize(m_line.size());
  for (size_t i = 0; i < m_line.size(); ++i) m_polyline[i] = POINT{m_line[i].x, m_line[i].y};
  SelectedObject green(m_frame.Dc(), m_greenPen.Get());
  Polyline(m_frame.Dc(), m_polyline.data(), static_cast<int>(m_polyline.size()));
}

void CSpectrumRenderer::DrawWaterfall(const SpectrumFrameInput& input) {
  OffscreenBitmap& source = m_waterfall[m_waterfallToggle ? 1 : 0];
  OffscreenBitmap& target = m_waterfall[m_waterfallToggle ? 0 : 1];
  if (!source || !target) return;
  if (m_clearWaterfall) {
    PatBlt(source.Dc(), 0, 0, m_width, m_height, BLACKNESS);
    PatBlt(target.Dc(), 0, 0, m_width, m_height, BLACKNESS);
    m_clearWaterfall = false;
  }
  const int top = m_height / 4;
  const int pictureHeight = m_height - top;
  OffscreenBitmap* shown = &source;
  // A new block moves the picture two rows down and adds its line at the top;
  // a redraw shows the picture as it is.
  if (input.newData) {
    if (pictureHeight > 2) BitBlt(target.Dc(), 0, 2, m_width, pictureHeight - 2, source.Dc(), 0, 0, SRCCOPY);
    GdiFlush();
    const int rows = std::min(2, pictureHeight);
    for (int x = 0; x < m_width; ++x) {
      const DWORD colour = DibColour(WaterfallColour(m_values[WaterfallBinAt(input.zoom, x, m_width)]));
      for (int row = 0; row < rows; ++row) target.Bits()[static_cast<size_t>(row) * m_width + x] = colour;
    }
    m_waterfallToggle = !m_waterfallToggle;
    shown = &target;
  }
  BitBlt(m_frame.Dc(), 0, top, m_width, pictureHeight, shown->Dc(), 0, 0, SRCCOPY);
}

void CSpectrumRenderer::DrawPhaseScope(const SpectrumFrameInput& input) {
  HDC dc = m_frame.Dc();
  const PhaseScope scope = PhaseScopeFor(m_width, m_height);
  {
    SelectedObject blue(dc, m_bluePen.Get());
    Ellipse(dc, scope.cx - scope.radius, scope.cy - scope.radius, scope.cx + scope.radius, scope.cy + scope.radius);
  }
  if (!input.syncHistory) return;
  PhaseVectors(input.syncHistory, m_width, m_height, m_segments);
  SelectedObject cyan(dc, m_cyanPen.Get());
  for (const Segment& s : m_segments) DrawSegment(s);
}

void CSpectrumRenderer::DrawInput(const SpectrumFrameInput& input) {
  if (!input.samples) return;
  InputTraceFor(input.samples, m_width, m_height, m_trace);
  const std::vector<Point>& points = m_trace.points;
  m_polyline.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) m_polyline[i] = POINT{points[i].x, points[i].y};
  HDC dc = m_frame.Dc();
  const size_t redFrom = m_trace.redFrom;  // at least 1: the first point is never red
  if (redFrom >= 2) {
    SelectedObject green(dc, m_greenPen.Get());
    Polyline(dc, m_polyline.data(), static_cast<int>(redFrom));
  }
  if (points.size() - (redFrom - 1) >= 2) {
    SelectedObject red(dc, m_redPen.Get());
    Polyline(dc, m_polyline.data() + (redFrom - 1), static_cast<int>(points.size() - (redFrom - 1)));
  }
}

void CSpectrumRenderer::DrawSyncBars(const SpectrumFrameInput& input) {
  if (!input.histogram) return;
  SyncBars(*input.histogram, m_width, m_height, m_segments);
  SelectedObject green(m_frame.Dc(), m_greenPen.Get());
  for (const Segment& s : m_segments) DrawSegment(s);
}

void CSpectrumRenderer::DrawSegment(const Segment& segment) {
  MoveToEx(m_frame.Dc(), segment.from.x, segment.from.y, nullptr);
  LineTo(m_frame.Dc(), segment.to.x, segment.to.y);
}

void CSpectrumRenderer::DrawWarning(const char* text) {
  HDC dc = m_frame.Dc();
  SetTextColor(dc, kRed);
  TextOutA(dc, m_width / 4, m_height / 8, text, static_cast<int>(std::strlen(text)));
}
