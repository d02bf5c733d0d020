/*
 * Chooses the run of FFT bins shown at a zoom and maps bins to screen columns and back. Click
 * reads the centre bin off the present window, so SetZoom must have laid one out first; only
 * SetZoom moves the window's edges.
 */
#include "psk/display/display_zoom.h"

#include <algorithm>

using namespace spectrum;

void SpectrumZoomWindow::SetCentreBin(int bin) {
  // Bins outside the transform mean nothing; keeping the centre among them
  // also keeps every sum below in range.
  centreBin = std::clamp(bin, 0, kBinSlots - 1);
}

void SpectrumZoomWindow::SetZoom(int newZoom, bool recentre, int width) {
  zoom = std::clamp(newZoom, kMinZoom, kMaxZoom);
  const int span = (kFullSpan + 1) / zoom;  // 781 / zoom
  // An edge counts as outside. A new window has both edges at 0, so the first call recentres and
  // binSpan below cannot be zero.
  if (!recentre && !(centreBin > firstBin && centreBin < lastBin)) recentre = true;
  if (recentre) {
    firstBin = centreBin - span / 2;
    lastBin = centreBin + span / 2;
    if (firstBin < kLowestBin) {
      firstBin = kLowestBin;
      lastBin = span + kLowestBin;
    } else if (lastBin > kHighestBin) {
      firstBin = std::max(kHighestBin - span, kLowestBin);
      lastBin = kHighestBin;
    }
  }
  // Taken from the edges, as halving may lose a bin: zoom 4 gives span 195, but 97 bins each side
  // make 194.
  const int binSpan = lastBin - firstBin;
  markerX = (centreBin - firstBin) * width / binSpan;
  xPositions.fill(0);
  for (int k = firstBin; k < lastBin; ++k) xPositions[k] = (k - firstBin) * width / binSpan;
}

void SpectrumZoomWindow::Click(int markerXPos, int width) {
  markerX = markerXPos;
  if (width <= 0) return;
  SetCentreBin((lastBin - firstBin) * markerX / width + firstBin);
}
