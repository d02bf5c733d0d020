#pragma once

#include <array>

#include "psk/display/display_bins.h"

// The frequency views' zoom window: which FFT bins span the display's width,
// the bin under the tuning marker, and the screen x of every shown bin.
struct SpectrumZoomWindow {
  // Sets the zoom (clamped to 1..10) and lays out the window over a display
  // `width` pixels wide. Without `recentre` the window moves only when the
  // centre bin has left it.
  void SetZoom(int newZoom, bool recentre, int width);
  // Moves the marker to `markerXPos` (display x) and takes the centre bin from it.
  void Click(int markerXPos, int width);
  void SetCentreBin(int bin);

  int zoom = 0;
  int firstBin = 0;
  int lastBin = 0;
  int centreBin = 0;
  int markerX = 0;
  // Screen x of bins firstBin..lastBin-1; indexed by bin.
  std::array<int, spectrum::kBinSlots> xPositions{};
};
