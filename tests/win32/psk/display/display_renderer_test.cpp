#include "psk/display/display_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "win32/psk/display/frame_pixels.h"

namespace {

using namespace spectrumtest;

constexpr int kWidth = 400;
constexpr int kHeight = 200;

class SpectrumRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    m_renderer.SetSize(kWidth, kHeight);
    m_zoom.SetCentreBin(427);
    m_zoom.SetZoom(1, true, kWidth);  // bins 37..817, marker at x 200
    m_silence.assign(2048, 0.0);
    m_history.assign(2 * spectrum::kSyncHistoryPairs, 0.0);
  }

  void Render(int tab, std::vector<double>* samples, bool newData = true) {
    SpectrumFrameInput input;
    input.tab = tab;
    input.newData = newData;
    input.samples = samples ? samples->data() : nullptr;
    input.syncHistory = m_history.data();
    input.histogram = &m_histogram;
    input.zoom = m_zoom;
    input.overrun = m_overrun;
    m_renderer.Render(input);
  }

  CSpectrumRenderer m_renderer;
  SpectrumZoomWindow m_zoom;
  std::vector<double> m_silence;
  std::vector<double> m_history;
  std::array<int, spectrum::kSyncBins> m_histogram{};
  bool m_overrun = false;
};

TEST_F(SpectrumRendererTest, SpectrumViewHasMarkerGridAndScope) {
  Render(0, &m_silence);
  // The dotted yellow marker at x 200 (between the grid lines).
  EXPECT_GT(CountColour(m_renderer, kYellow, 200, 42, 201, 58), 4);
  EXPECT_LT(CountColour(m_renderer, kYellow, 200, 42, 201, 58), 16);
  EXPECT_EQ(CountColour(m_renderer, kYellow, 190, 42, 200, 58), 0);
  // Grey grid lines at each tenth of the height.
  for (int y : {20, 40, 60, 80, 100, 120, 140, 160, 180}) EXPECT_EQ(m_renderer.Pixel(300, y), kGrey) << "y " << y;
  EXPECT_EQ(m_renderer.Pixel(300, 30), kBlack);
  // The blue circle of radius 25 around (50, 25); no phase data, no vectors.
  EXPECT_GT(CountColour(m_renderer, kBlue, 45, 0, 56, 2), 0);
  EXPECT_GT(CountColour(m_renderer, kBlue, 24, 20, 27, 31), 0);
  EXPECT_EQ(m_renderer.Pixel(50, 25), kBlack);
  EXPECT_EQ(CountColour(m_renderer, kCyan, 0, 0, 100, 60), 0);
  EXPECT_EQ(m_renderer.AveragingCount(), 2);
}

TEST_F(SpectrumRendererTest, FullScaleSineReachesTheTopAtTheMarker) {
  // Averaging over two blocks: after a dozen blocks the average has settled.
  for (int block = 0; block < 12; ++block) {
    std::vector<double> samples = SineOnBin(32767.0, 427);
    Render(0, &samples);
  }
  EXPECT_GT(CountColour(m_renderer, kGreen, 199, 0, 202, 3), 0);
  // Far from the tone the line lies on the bottom.
  EXPECT_EQ(CountColour(m_renderer, kGreen, 0, 0, kWidth, 150) - CountColour(m_renderer, kGreen, 180, 0, 220, 150), 0);
}

TEST_F(SpectrumRendererTest, SlowDisplayAveragesMore) {
  SpectrumFrameInput input;
  input.tab = 0;
  input.slow = true;
  input.zoom = m_zoom;
  m_renderer.Render(input);
  EXPECT_EQ(m_renderer.AveragingCount(), 6);
  input.tab = 1;
  m_renderer.Render(input);
  EXPECT_EQ(m_renderer.AveragingCount(), 4);
  input.slow = false;
  m_renderer.Render(input);
  EXPECT_EQ(m_renderer.AveragingCount(), 1);
}

TEST_F(SpectrumRendererTest, PhaseVectorsPointUpForACarrierAndDownWhenIdle) {
  struct Case { const char* name; double turn; int cyanAbove; int cyanBelow; };
  for (const Case c : {Case{"carrier", 1.0, 1, 0}, Case{"idle reversals", -1.0, 0, 1}}) {
    // Samples 0, 19, 39, ... 176 chain the nine pairs (j, k); the rest stay zero.
    m_history.assign(2 * spectrum::kSyncHistoryPairs, 0.0);
    const int chain[10] = {0, 19, 39, 58, 78, 98, 117, 137, 156, 176};
    double value = 1.0;
    for (int index : chain) {
      m_history[2 * index] = value;
      value *= c.turn;
    }
    Render(0, &m_silence);
    const bool up = CountColour(m_renderer, kCyan, 50, 2, 51, 24) > 15;
    const bool down = CountColour(m_renderer, kCyan, 50, 27, 51, 48) > 15;
    EXPECT_EQ(up ? 1 : 0, c.cyanAbove) << c.name;
    EXPECT_EQ(down ? 1 : 0, c.cyanBelow) << c.name;
    Render(1, &m_silence);
    EXPECT_EQ(CountColour(m_renderer, kCyan, 50, 2, 51, 24) > 15 ? 1 : 0, c.cyanAbove) << c.name << " waterfall";
  }
}

TEST_F(SpectrumRendererTest, WaterfallAddsTwoRowsPerBlockAndScrollsDown) {
  // A tenth of full scale: log power 8, colour index 204 (255, 255, 48).
  std::vector<double> tone = SineOnBin(3276.7, 427);
  Render(1, &tone);
  const COLORREF top = m_renderer.Pixel(200, 50);
  EXPECT_EQ(GetRValue(top), 255);
  EXPECT_EQ(GetGValue(top), 255);
  EXPECT_NEAR(GetBValue(top), 48, 12);
  EXPECT_EQ(m_renderer.Pixel(200, 51), top);
  EXPECT_EQ(m_renderer.Pixel(200, 52), kBlack);
  EXPECT_EQ(m_renderer.Pixel(0, 50), kBlack);  // bin 37 is silent: colour 0
  // The marker shows above the picture only.
  EXPECT_GT(CountColour(m_renderer, kYellow, 200, 0, 201, 50), 4);

  std::vector<double> silence = m_silence;
  Render(1, &silence);
  EXPECT_EQ(m_renderer.Pixel(200, 50), kBlack);
  EXPECT_EQ(m_renderer.Pixel(200, 52), top);
  EXPECT_EQ(m_renderer.Pixel(200, 53), top);

  // A redraw without a new block does not move the picture.
  Render(1, nullptr, false);
  EXPECT_EQ(m_renderer.Pixel(200, 52), top);
  EXPECT_EQ(m_renderer.Pixel(200, 54), kBlack);

  // Cleared (a new view or a new paint): black again.
  m_renderer.ClearWaterfall();
  Render(1, nullptr, false);
  EXPECT_EQ(CountColour(m_renderer, top, 0, 50, kWidth, kHeight), 0);
}

TEST_F(SpectrumRendererTest, WaterfallTopColourIsThePalettesLast) {
  // Full scale reaches colour 255, which the palette draws black; a louder
  // block stays at that colour instead of reading past the palette.
  std::vector<double> tone = SineOnBin(32767.0, 427);
  Render(1, &tone);
  const COLORREF full = m_renderer.Pixel(200, 50);
  EXPECT_TRUE(full == kBlack || full == RGB(255, 255, 255)) << std::hex << full;
  std::vector<double> louder = SineOnBin(3.0e6, 427);
  Render(1, &louder);
  EXPECT_EQ(m_renderer.Pixel(200, 50), kBlack);
  // The skirt of the tone, a few bins off, is in the blue-to-white range.
  EXPECT_NE(m_renderer.Pixel(195, 50), kBlack);
}

TEST_F(SpectrumRendererTest, InputTraceTurnsRedFromTheFirstSampleBeyondFullScale) {
  for (double peak : {20000.0, -20000.0}) {
    std::vector<double> samples(2048, 8192.0);  // y = 100 + 100 x 8192 / 16384 = 150
    samples[300] = peak;
    Render(2, &samples);
    EXPECT_EQ(m_renderer.Pixel(100, 150), kGreen) << peak;
    EXPECT_EQ(m_renderer.Pixel(298, 150), kGreen) << peak;
    EXPECT_EQ(m_renderer.Pixel(350, 150), kRed) << peak;
    EXPECT_EQ(m_renderer.Pixel(398, 150), kRed) << peak;
  }
  std::vector<double> quiet(2048, 8192.0);
  quiet[300] = 16384.0;
  Render(2, &quiet);
  EXPECT_EQ(m_renderer.Pixel(350, 150), kGreen);
  EXPECT_EQ(CountColour(m_renderer, kRed, 0, 0, kWidth, kHeight), 0);
}

TEST_F(SpectrumRendererTest, SyncBarsRiseFromTheBottom) {
  m_histogram.fill(0);
  m_histogram[3] = 6500;  // d = 13000 / 200 = 65: 100 pixels at x = 10 + 3 x 20
  Render(3, nullptr, false);
  EXPECT_EQ(m_renderer.Pixel(70, 199), kGreen);
  EXPECT_EQ(m_renderer.Pixel(70, 101), kGreen);
  EXPECT_EQ(m_renderer.Pixel(70, 99), kBlack);
  EXPECT_EQ(m_renderer.Pixel(90, 150), kBlack);
}

TEST_F(SpectrumRendererTest, ReduceAudioLevelAfterTwoClippedBlocksInARow) {
  const auto warning = [&] { return CountColour(m_renderer, kRed, 100, 25, 300, 50); };
  std::vector<double> clipped(2048, 0.0);
  clipped[1000] = 16385.0;
  std::vector<double> block = clipped;
  Render(0, &block);
  EXPECT_EQ(warning(), 0);
  block = clipped;
  Render(0, &block);
  EXPECT_GT(warning(), 20);
  EXPECT_TRUE(m_renderer.OverloadShown());
  block = m_silence;
  Render(0, &block);
  EXPECT_EQ(warning(), 0);

  // Negative peaks alone never warn.
  std::vector<double> negative(2048, 0.0);
  negative[1000] = -32768.0;
  for (int i = 0; i < 3; ++i) {
    block = negative;
    Render(1, &block);
    EXPECT_EQ(warning(), 0);
  }
}

TEST_F(SpectrumRendererTest, OverrunTextForTheFrameThatReportsIt) {
  m_overrun = true;
  Render(2, nullptr, false);
  EXPECT_GT(CountColour(m_renderer, kRed, 100, 25, 300, 50), 20);
  m_overrun = false;
  Render(2, nullptr, false);
  EXPECT_EQ(CountColour(m_renderer, kRed, 100, 25, 300, 50), 0);
}

TEST_F(SpectrumRendererTest, AViewOutsideTheFourIsBlack) {
  for (int tab : {-1, 4, 1000}) {
    Render(tab, &m_silence);
    EXPECT_EQ(CountLit(m_renderer), 0) << "tab " << tab;
  }
}

}  // namespace
