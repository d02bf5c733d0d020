/*
 * Pixel counters, a GDI object counter and a test tone for the display tests; the pixel counters
 * read the renderer's last frame one pixel at a time.
 */
#include "win32/psk/display/frame_pixels.h"

#include <cmath>
#include <numbers>

namespace spectrumtest {

int CountColour(const CSpectrumRenderer& renderer, COLORREF colour, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (renderer.Pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

int CountLit(const CSpectrumRenderer& renderer) {
  int count = 0;
  for (int y = 0; y < renderer.Height(); ++y) {
    for (int x = 0; x < renderer.Width(); ++x) {
      if (renderer.Pixel(x, y) != kBlack) ++count;
    }
  }
  return count;
}

DWORD LiveGdiObjects() {
  const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (reported > 0) return reported;
  DWORD count = 0;
  // Index 0 is the null handle, so the walk starts at 1.
  for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
  }
  return count;
}

std::vector<double> SineOnBin(double amplitude, int bin) {
  std::vector<double> samples(2048);
  // A whole number of cycles fits the block, so the tone falls on one FFT bin.
  for (int i = 0; i < 2048; ++i) samples[i] = amplitude * std::sin(2.0 * std::numbers::pi * bin * i / 2048.0);
  return samples;
}

}  // namespace spectrumtest
