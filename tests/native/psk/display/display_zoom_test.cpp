/*
 * Checks which bins a zoomed spectrum window shows, where they land in pixels and how a click
 * moves the centre. The tests set the centre first, because SetZoom then works out the window
 * edges, the marker and the pixel table from it. Its second argument forces recentring and its
 * third is the width in pixels. A full span of 780 bins is divided by the zoom, and the window is
 * pushed back when it would leave the band.
 */
#include "psk/display/display_zoom.h"

#include <gtest/gtest.h>

namespace {

// Expected edges after a forced recentring: half the span on each side of the centre, so zoom 5 at
// bin 400 has 156 bins and gives 400 - 78 = 322 to 478.
struct WindowCase {
  int zoom;
  int centre;
  int first;
  int last;
};

TEST(SpectrumZoom, RecentredWindowsStayInsideTheBand) {
  const WindowCase cases[] = {
      {1, 427, 37, 817},   // centre high enough: 37..817
      {1, 426, 37, 818},   // lower: pushed to 37, 781 bins on
      {1, 0, 37, 818},
      {1, 1000, 37, 817},  // the settings' default centre
      {1, 1023, 37, 817},
      {10, 400, 361, 439}, // 78 bins around the centre
      {10, 40, 37, 115},
      {10, 76, 37, 115},
      {10, 77, 38, 116},
      {10, 778, 739, 817},
      {10, 779, 739, 817},
      {10, 800, 739, 817},
      {5, 400, 322, 478},
      {2, 427, 232, 622},
      {0, 500, 37, 817},         // zoom 0 is taken as 1: 110..890 pushed inside
      {11, 400, 361, 439},       // above 10 is taken as 10
      {-3, 427, 37, 817},
  };
  for (const WindowCase& c : cases) {
    SpectrumZoomWindow window;
    window.SetCentreBin(c.centre);
    window.SetZoom(c.zoom, true, 400);
    EXPECT_EQ(window.firstBin, c.first) << "zoom " << c.zoom << " centre " << c.centre;
    EXPECT_EQ(window.lastBin, c.last) << "zoom " << c.zoom << " centre " << c.centre;
    // The stored zoom is the limited one, so requests of 0, -3 and 11 must not be readable
    // afterwards.
    EXPECT_GE(window.zoom, 1);
    EXPECT_LE(window.zoom, 10);
  }
}

TEST(SpectrumZoom, MarkerAndBinPositionsSpanTheWidth) {
  SpectrumZoomWindow window;
  window.SetCentreBin(427);
  window.SetZoom(1, true, 400);
  EXPECT_EQ(window.markerX, 200);  // (427 - 37) x 400 / 780
  EXPECT_EQ(window.xPositions[37], 0);
  EXPECT_EQ(window.xPositions[38], 0);   // 400 / 780
  EXPECT_EQ(window.xPositions[39], 1);   // 800 / 780
  EXPECT_EQ(window.xPositions[816], 399);
  EXPECT_EQ(window.xPositions[817], 0);  // the last bin is the right edge, not drawn

  // At 780 pixels for 78 bins each bin is exactly 10 pixels wide, so these positions come out
  // without truncation.
  window.SetCentreBin(100);
  window.SetZoom(10, true, 780);
  EXPECT_EQ(window.firstBin, 61);
  EXPECT_EQ(window.lastBin, 139);
  EXPECT_EQ(window.markerX, 390);          // (100 - 61) x 780 / 78
  EXPECT_EQ(window.xPositions[62], 10);
  EXPECT_EQ(window.xPositions[138], 770);
}

TEST(SpectrumZoom, WithoutRecentringTheWindowMovesOnlyWhenTheCentreLeavesIt) {
  SpectrumZoomWindow window;
  window.SetCentreBin(427);
  window.SetZoom(1, true, 400);
  window.SetCentreBin(500);
  window.SetZoom(1, false, 400);
  EXPECT_EQ(window.firstBin, 37);
  EXPECT_EQ(window.lastBin, 817);
  EXPECT_EQ(window.markerX, 237);  // (500 - 37) x 400 / 780

  // On the edge is not inside: recentre.
  window.SetCentreBin(817);
  // A window of 78 bins centred on 817 would be 778..856, so it is pushed back to end at 817,
  // which puts the marker at (817 - 739) x 400 / 78 = 400, the full width.
  window.SetZoom(10, false, 400);
  EXPECT_EQ(window.firstBin, 739);
  EXPECT_EQ(window.lastBin, 817);
  EXPECT_EQ(window.markerX, 400);
}

TEST(SpectrumZoom, OnlyACentreStrictlyInsideKeepsTheWindow) {
  // Zoom 10 around bin 400 spans 361..439; 78 bins, 39 on each side of a new centre.
  struct Case { int centre; int first; int last; };
  const Case cases[] = {
      {361, 322, 400},  // on the first bin: recentred
      {362, 361, 439},  // one inside: kept
      {438, 361, 439},
      {439, 400, 478},  // on the last bin: recentred
  };
  for (const Case& c : cases) {
    SpectrumZoomWindow window;
    window.SetCentreBin(400);
    window.SetZoom(10, true, 400);
    window.SetCentreBin(c.centre);
    // Not forced: the edges set by the first SetZoom call decide whether this one recentres.
    window.SetZoom(10, false, 400);
    EXPECT_EQ(window.firstBin, c.first) << "centre " << c.centre;
    EXPECT_EQ(window.lastBin, c.last) << "centre " << c.centre;
  }
}

TEST(SpectrumZoom, ClickTakesTheCentreFromTheMarker) {
  struct Case { int zoom; int centre; int x; int width; int expectedCentre; };
  const Case cases[] = {
      {1, 427, 0, 400, 37},    // the left edge gives the first bin
      {1, 426, 0, 400, 37},
      {10, 40, 0, 400, 37},
      {10, 400, 0, 400, 361},
      {1, 427, 200, 400, 427}, // 780 x 200 / 400 + 37
      {1, 427, 399, 400, 815}, // 780 x 399 / 400 + 37
      {10, 400, 399, 400, 438},
  };
  for (const Case& c : cases) {
    SpectrumZoomWindow window;
    window.SetCentreBin(c.centre);
    window.SetZoom(c.zoom, true, c.width);
    window.Click(c.x, c.width);
    EXPECT_EQ(window.centreBin, c.expectedCentre) << "zoom " << c.zoom << " x " << c.x;
    // The marker is the clicked pixel itself, not recomputed: centre 815 would give (815 - 37) x
    // 400 / 780 = 398, not 399.
    EXPECT_EQ(window.markerX, c.x);
  }
}

TEST(SpectrumZoom, ZeroWidthNeverDivides) {
  SpectrumZoomWindow window;
  window.SetCentreBin(427);
  window.SetZoom(1, true, 0);
  EXPECT_EQ(window.markerX, 0);
  // Click turns a pixel into a bin by dividing by the width, so with none it has to leave the
  // centre alone.
  window.Click(5, 0);
  EXPECT_EQ(window.centreBin, 427);
}

TEST(SpectrumZoom, CentreIsKeptAmongTheTransformsBins) {
  SpectrumZoomWindow window;
  window.SetCentreBin(2147483647);
  EXPECT_EQ(window.centreBin, 1023);
  window.SetCentreBin(-2147483647 - 1);
  EXPECT_EQ(window.centreBin, 0);
  window.SetZoom(1, true, 400);
  EXPECT_EQ(window.firstBin, 37);
  EXPECT_EQ(window.lastBin, 818);
}

}  // namespace
