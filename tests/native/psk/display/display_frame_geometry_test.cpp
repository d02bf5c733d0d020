/*
 * Checks the arithmetic that turns spectrum values, phase history, input samples and sync counts
 * into points and lines, without drawing anything. Coordinates are pixels with y growing
 * downwards, so a larger spectrum value or sync count gives a smaller y. Most functions fill a
 * container the caller passes in, and several tests reuse one to show that old content is
 * replaced. The zoom window links the spectrum line and the waterfall, since both take their bins
 * from it. Many cases sit on integer truncation, zero sizes or values beyond full scale.
 */
#include "psk/display/display_frame_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace spectrum {
namespace {

TEST(SpectrumGeometry, GridLinesAtEachTenthOfTheHeight) {
  const int expected[kGridLines] = {20, 40, 60, 80, 100, 120, 140, 160, 180};
  for (int line = 1; line <= kGridLines; ++line) EXPECT_EQ(GridLineY(line, 200), expected[line - 1]);
  EXPECT_EQ(GridLineY(1, 15), 1);
  // 9 * 15 / 10 is 13.5, cut to 13. Dividing the height first would give steps of 1 and put the
  // last line at 9.
  EXPECT_EQ(GridLineY(9, 15), 13);
}

TEST(SpectrumGeometry, SpectrumLineStartsAtTheLeftEdgeAndCoversEveryShownBin) {
  SpectrumZoomWindow zoom;
  zoom.SetCentreBin(100);  // low centre: bins 37..818
  zoom.SetZoom(1, true, 781);
  CSpectrumFft::BinValues values{};
  values[37] = 15;
  values[38] = 30;
  values[817] = 50;
  values[818] = 99;  // the right edge: not a point of its own
  std::vector<Point> line;
  SpectrumLine(zoom, values, 200, line);
  // 781 bins from 37 to 817, plus one extra starting point at the left edge that repeats the
  // height of the first bin.
  ASSERT_EQ(line.size(), 1u + 781u);
  EXPECT_EQ(line[0], (Point{0, 185}));
  EXPECT_EQ(line[1], (Point{0, 185}));
  EXPECT_EQ(line[2], (Point{1, 170}));  // bin 38 at 781 / 781
  EXPECT_EQ(line.back(), (Point{780, 150}));
}

// The angle drawn is the phase of the later sample relative to the earlier one, with no change
// pointing straight up. A forward turn goes to the left, and the lengths of the two samples have
// no effect.
TEST(SpectrumGeometry, PhaseVectorsPointByThePhaseChange) {
  // Scope of a 400 x 200 display: centre (50, 25), radius 25.
  struct Case {
    const char* name;
    double ij, qj, ik, qk;
    Point end;
  };
  const Case cases[] = {
      {"carrier: no change, up", 1.0, 0.0, 1.0, 0.0, {50, 0}},
      {"idle: half turn, down", 1.0, 0.0, -1.0, 0.0, {50, 50}},
      {"quarter turn forward, left", 1.0, 0.0, 0.0, 1.0, {25, 25}},
      {"quarter turn back, right", 1.0, 0.0, 0.0, -1.0, {75, 25}},
      {"scale does not matter", 300.0, 0.0, -0.001, 0.0, {50, 50}},
  };
  for (const Case& c : cases) {
    const int pairs[kPhaseVectors][2] = {{0, 19},   {19, 39},   {39, 58},   {58, 78},  {78, 98},
                                         {98, 117}, {117, 137}, {137, 156}, {156, 176}};
    // Declared outside the loop, so a size of 1 after every call also shows that the earlier
    // vectors are removed.
    std::vector<Segment> vectors;
    // One pair at a time, so each k sample is set after its j sample was.
    for (const auto& pair : pairs) {
      std::vector<double> one(2 * kSyncHistoryPairs, 0.0);
      one[2 * pair[0]] = c.ij;
      one[2 * pair[0] + 1] = c.qj;
      one[2 * pair[1]] = c.ik;
      one[2 * pair[1] + 1] = c.qk;
      PhaseVectors(one.data(), 400, 200, vectors);
      ASSERT_EQ(vectors.size(), 1u) << c.name << " pair " << pair[0];
      EXPECT_EQ(vectors[0].from, (Point{50, 25})) << c.name;
      EXPECT_EQ(vectors[0].to, c.end) << c.name << " pair " << pair[0] << "," << pair[1];
    }
  }
}

TEST(SpectrumGeometry, PhaseVectorsOfACarrierAllPointUp) {
  std::vector<double> history(2 * kSyncHistoryPairs);
  for (int i = 0; i < kSyncHistoryPairs; ++i) {
    // The samples point in a slanted direction, yet the vectors point up: only the change of phase
    // counts, not the phase itself.
    history[2 * i] = 0.6;
    history[2 * i + 1] = 0.8;
  }
  std::vector<Segment> vectors;
  PhaseVectors(history.data(), 400, 200, vectors);
  ASSERT_EQ(vectors.size(), 9u);
  for (const Segment& s : vectors) EXPECT_EQ(s.to, (Point{50, 0}));
}

TEST(SpectrumGeometry, ZeroLengthOrBrokenPairsDrawNoVector) {
  std::vector<double> history(2 * kSyncHistoryPairs, 0.0);
  std::vector<Segment> vectors;
  PhaseVectors(history.data(), 400, 200, vectors);
  EXPECT_TRUE(vectors.empty());
  history[0] = std::numeric_limits<double>::quiet_NaN();
  // Gives the second sample of the first pair a length, so that the broken first sample alone has
  // to stop the vector. The pair from 19 to 39 still ends in a zero sample.
  history[2 * 19] = 1.0;
  PhaseVectors(history.data(), 400, 200, vectors);
  EXPECT_TRUE(vectors.empty());
  history[0] = std::numeric_limits<double>::infinity();
  PhaseVectors(history.data(), 400, 200, vectors);
  EXPECT_TRUE(vectors.empty());
}

// At height 100 the middle is 50 and full scale of 16384 is 50 pixels away, so 8192 lands on 75.
// Values beyond it are not clamped: 40000 gives 50 + 122 = 172, below the display. Excursions in
// both directions turn the trace red.
TEST(SpectrumGeometry, InputTraceTurnsRedFromTheFirstSampleBeyondFullScale) {
  struct Case {
    double samples[5];
    std::vector<int> ys;
    std::size_t redFrom;
  };
  const Case cases[] = {
      {{0, 16384, -16384, 8192, 0}, {50, 100, 0, 75, 50}, 6},
      {{0, 16384.9, -16384.9, 0, 0}, {50, 100, 0, 50, 50}, 6},  // truncated to 16384: still in range
      {{0, 16384, 16385, 0, 0}, {50, 100, 100, 50, 50}, 3},
      {{-16385, 0, 0, 0, 40000}, {0, 50, 50, 50, 172}, 1},
      {{0, 0, 0, 0, -40000}, {50, 50, 50, 50, -72}, 5},
  };
  for (const Case& c : cases) {
    std::vector<double> samples(kInputSamples, 0.0);
    for (int i = 0; i < 5; ++i) samples[i] = c.samples[i];
    InputTrace trace;
    InputTraceFor(samples.data(), 5, 100, trace);
    ASSERT_EQ(trace.points.size(), 6u);
    EXPECT_EQ(trace.points[0], (Point{0, 50}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trace.points[i + 1], (Point{i, c.ys[i]})) << "sample " << i;
    // An index into the points, not the samples: point 0 is the extra start, so a first loud
    // sample at 2 gives 3. With no loud sample it equals the number of points, leaving the red
    // part empty.
    EXPECT_EQ(trace.redFrom, c.redFrom);
  }
}

TEST(SpectrumGeometry, InputTraceWiderThanABlockStopsAtTheBlock) {
  std::vector<double> samples(kInputSamples, 20000.0);
  InputTrace trace;
  InputTraceFor(samples.data(), 3000, 200, trace);
  EXPECT_EQ(trace.points.size(), 1u + kInputSamples);
  EXPECT_EQ(trace.redFrom, 1u);
  // With no width only the starting point remains, and redFrom equals the point count even though
  // the samples are too loud.
  InputTraceFor(samples.data(), 0, 200, trace);
  EXPECT_EQ(trace.points.size(), 1u);
  EXPECT_EQ(trace.redFrom, 1u);
}

TEST(SpectrumGeometry, SyncBarsRiseFromTheBottom) {
  std::array<int, kSyncBins> histogram{};
  histogram[0] = 10000;
  histogram[5] = 7000;
  histogram[19] = 99;
  std::vector<Segment> bars;
  // 13000 / 130 = 100 counts per pixel, so 7000 makes a bar 70 high, from 130 up to 60. A count of
  // 99 gives height 0 but keeps its entry, so the index still matches the sync bin.
  SyncBars(histogram, 400, 130, bars);  // d = 100, spacing 20
  ASSERT_EQ(bars.size(), 20u);
  EXPECT_EQ(bars[0], (Segment{{10, 130}, {10, 30}}));
  EXPECT_EQ(bars[5], (Segment{{110, 130}, {110, 60}}));
  EXPECT_EQ(bars[19], (Segment{{390, 130}, {390, 130}}));
  EXPECT_EQ(bars[1], (Segment{{30, 130}, {30, 130}}));
}

TEST(SpectrumGeometry, SyncBarsOnTallOrEmptyDisplaysNeverDivideByZero) {
  std::array<int, kSyncBins> histogram{};
  histogram[0] = 10000;
  std::vector<Segment> bars;
  SyncBars(histogram, 400, 20000, bars);  // 13000 / 20000 = 0: one per pixel
  ASSERT_EQ(bars.size(), 20u);
  EXPECT_EQ(bars[0].to, (Point{10, 10000}));
  SyncBars(histogram, 400, 0, bars);
  EXPECT_TRUE(bars.empty());
  // 10 pixels over 20 bars gives a spacing of 0; all the bars then share column 0.
  SyncBars(histogram, 10, 2, bars);  // spacing 0
  EXPECT_EQ(bars[19].from.x, 0);
}

TEST(SpectrumGeometry, WaterfallColumnsMapOntoTheZoomWindow) {
  SpectrumZoomWindow zoom;
  zoom.SetCentreBin(427);
  zoom.SetZoom(1, true, 400);
  EXPECT_EQ(WaterfallBinAt(zoom, 0, 400), 37);
  EXPECT_EQ(WaterfallBinAt(zoom, 200, 400), 427);
  // Bins 37 to 427 fill 200 columns, 1.95 bins each, so column 399 lies 778 bins from the left
  // edge, at 815.
  EXPECT_EQ(WaterfallBinAt(zoom, 399, 400), 815);
  // With a width of 0 there is nothing to divide by, and the left edge of the window is returned.
  EXPECT_EQ(WaterfallBinAt(zoom, 0, 0), 37);
}

TEST(SpectrumGeometry, ReduceAudioLevelNeedsTwoClippedBlocksInARow) {
  // newData tells a fresh block from a redraw of the old one. A redraw repeats the last answer, so
  // a warning already shown stays until a new block without clipping arrives.
  struct Step { bool newData; bool clipped; bool shown; };
  const std::vector<std::vector<Step>> sequences = {
      {{true, true, false}, {true, true, true}, {true, true, true}, {true, false, false}},
      {{true, true, false}, {true, false, false}, {true, true, false}},
      // Redraws without new data neither count nor reset.
      {{true, true, false}, {false, false, false}, {true, true, true}, {false, false, true}, {true, false, false}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    // The count of clipped blocks lives in this object, so each sequence starts with a new one.
    OverloadWarning warning;
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      const Step& step = sequences[s][i];
      EXPECT_EQ(warning.Update(step.newData, step.clipped), step.shown) << "sequence " << s << " frame " << i;
    }
  }
}

}  // namespace
}  // namespace spectrum
