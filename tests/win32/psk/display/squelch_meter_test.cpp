#include "psk/display/squelch_meter.h"

#include <gtest/gtest.h>

#include "framework/gdi_handles.h"

namespace {

constexpr COLORREF kTeal = RGB(0, 192, 192);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class SquelchMeterTest : public testing::Test {
 protected:
  void SetUp() override {
    m_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_TRUE(m_parent);
  }
  void TearDown() override { DestroyWindow(m_parent); }

  COLORREF PaintedPixel(CSquelchMeter& meter, int x, int y) {
    OffscreenBitmap image;
    EXPECT_TRUE(image.Create(40, 100));
    meter.Paint(image.Dc(), RECT{0, 0, 40, 100});
    return GetPixel(image.Dc(), x, y);
  }

  HWND m_parent = nullptr;
};

TEST_F(SquelchMeterTest, IsAVisibleFramedChildOfItsOwnClass) {
  CSquelchMeter meter;
  ASSERT_TRUE(meter.Create(m_parent, RECT{10, 10, 50, 110}));
  char name[64] = {};
  GetClassNameA(meter.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, CSquelchMeter::kClassName);
  const LONG_PTR style = GetWindowLongPtrA(meter.m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_EQ(style & WS_DLGFRAME, WS_DLGFRAME);
  EXPECT_EQ(GetDlgCtrlID(meter.m_hWnd), 1048);
  const UINT classStyle = static_cast<UINT>(GetClassLongPtrA(meter.m_hWnd, GCL_STYLE));
  EXPECT_EQ(classStyle & (CS_HREDRAW | CS_VREDRAW), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  // A second meter reuses the class.
  CSquelchMeter second;
  EXPECT_TRUE(second.Create(m_parent, RECT{60, 10, 100, 110}));
}

TEST_F(SquelchMeterTest, ThresholdReadsBackAsStoredOnTheTinyFormMeter) {
  // The form's meter is a pixel or two high: its rows cannot hold 25, but the value must survive.
  for (int height : {1, 2, 3, 100}) {
    CSquelchMeter meter;
    ASSERT_TRUE(meter.Create(m_parent, RECT{0, 0, 2, height}));
    for (int threshold : {0, 25, 50, 99, 100}) {
      meter.SetThreshold(threshold);
      for (int tick = 0; tick < 3; ++tick) {
        meter.SetLevel(tick * 40);
        UpdateWindow(meter.m_hWnd);
        EXPECT_EQ(meter.GetThreshold(), threshold) << "height " << height;
      }
    }
  }
}

TEST_F(SquelchMeterTest, PaintShowsLevelAndThreshold) {
  CSquelchMeter meter;
  ASSERT_TRUE(meter.Create(m_parent, RECT{0, 0, 40, 100}));  // creation height 100
  meter.SetThreshold(25);  // a quarter of the height above the bottom: row 75
  meter.SetLevel(80);      // row 20: above the threshold
  EXPECT_EQ(PaintedPixel(meter, 0, 75), kTeal);
  EXPECT_EQ(PaintedPixel(meter, 39, 75), kTeal);
  EXPECT_EQ(PaintedPixel(meter, 20, 72), kTeal);  // the tab, 13..26 x 72..78
  EXPECT_EQ(PaintedPixel(meter, 20, 78), kTeal);
  EXPECT_EQ(PaintedPixel(meter, 0, 72), kYellow);
  EXPECT_EQ(PaintedPixel(meter, 0, 50), kYellow);
  EXPECT_EQ(PaintedPixel(meter, 0, 20), kYellow);
  EXPECT_EQ(PaintedPixel(meter, 0, 19), kBlack);
  EXPECT_TRUE(meter.AboveThreshold());

  meter.SetLevel(10);  // row 90: below
  EXPECT_EQ(PaintedPixel(meter, 0, 95), kGrey);
  EXPECT_EQ(PaintedPixel(meter, 0, 89), kBlack);
  EXPECT_EQ(PaintedPixel(meter, 0, 75), kTeal);
  EXPECT_FALSE(meter.AboveThreshold());
}

TEST_F(SquelchMeterTest, ClickSetsTheThreshold) {
  CSquelchMeter meter;
  ASSERT_TRUE(meter.Create(m_parent, RECT{0, 0, 40, 100}));
  meter.SetThreshold(25);
  SendMessageA(meter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 0));
  EXPECT_EQ(meter.GetThreshold(), 100);  // the top
  SendMessageA(meter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 50));
  EXPECT_EQ(meter.GetThreshold(), 50);
  EXPECT_EQ(meter.ThresholdY(), 50);
  EXPECT_EQ(PaintedPixel(meter, 0, 50), kTeal);
  SendMessageA(meter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 75));
  EXPECT_EQ(meter.GetThreshold(), 25);
}

}  // namespace
