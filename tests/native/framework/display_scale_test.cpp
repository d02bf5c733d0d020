// Pixel sizes at the display's scale, the first-start window, a stored window
// on a work area, and the form's scroll bars.
#include "framework/display_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using display_scale::Rect;
using display_scale::Size;

struct ScaleCase {
  int pixels;
  int dpi;
  int expected;
};

TEST(DisplayScale, PixelsAt96FollowTheScaleRoundedToTheNearest) {
  const ScaleCase cases[] = {
      {10, 96, 10},  {10, 120, 13},  {10, 144, 15}, {10, 192, 20}, {6, 120, 8},   {6, 144, 9},
      {8, 120, 10},  {16, 144, 24},  {15, 120, 19}, {15, 144, 23}, {200, 144, 300}, {1, 48, 1},
      {-10, 120, -13}, {0, 192, 0},  {10, 0, 10},   {10, -1, 10},
      {-1, 48, -1},  {1, 47, 0},     {-1, 47, 0},   {-15, 144, -23}, // halves away from zero, either sign
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(display_scale::Scale(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
  }
}

std::string Text(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct FirstStartCase {
  const char* what;
  Rect systemDefault;
  Size needed;
  Rect workArea;
  Rect expected;
};

TEST(DisplayScale, FirstStartRectHoldsTheConsoleWithinTheWorkArea) {
  const Rect screen{0, 0, 1280, 900};
  const FirstStartCase cases[] = {
      {"default already large enough", {0, 0, 960, 675}, {725, 560}, screen, {0, 0, 960, 675}},
      {"grown to the needed size", {0, 0, 960, 675}, {1090, 820}, screen, {0, 0, 1090, 820}},
      {"grown wider only", {0, 0, 960, 675}, {1090, 560}, screen, {0, 0, 1090, 675}},
      {"grown higher only", {0, 0, 960, 675}, {725, 820}, screen, {0, 0, 960, 820}},
      {"grown exactly to the work area", {0, 0, 960, 675}, {1280, 900}, screen, {0, 0, 1280, 900}},
      {"larger than the work area: the work area", {0, 0, 960, 675}, {1450, 1100}, screen, {0, 0, 1280, 900}},
      {"moved back on where it grew past the edge", {100, 50, 1060, 725}, {1090, 820}, screen, {100, 50, 1190, 870}},
      {"moved back on, right edge", {300, 200, 1260, 875}, {1090, 820}, screen, {190, 80, 1280, 900}},
      {"a work area right of the primary", {1280, 0, 2240, 675}, {1090, 820}, {1280, 0, 2560, 1024},
       {1280, 0, 2370, 820}},
  };
  for (const FirstStartCase& c : cases) {
    const Rect got = display_scale::FirstStartRect(c.systemDefault, c.needed, c.workArea);
    EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << Text(got);
  }
}


struct FitCase {
  const char* what;
  Rect window;
  Rect workArea;
  Rect expected;
};

TEST(DisplayScale, AStoredWindowOpensWhereItWasUnlessItCannotBeReachedOrIsTooLarge) {
  const Rect screen{0, 0, 1024, 768};
  const FitCase cases[] = {
      {"inside stays", {10, 10, 800, 600}, screen, {10, 10, 800, 600}},
      {"partly off to the left stays where the operator left it", {-100, 50, 300, 350}, screen, {-100, 50, 300, 350}},
      {"caption above the screen comes down", {-100, -50, 300, 250}, screen, {-100, 0, 300, 300}},
      {"caption one pixel above comes down", {10, -1, 800, 599}, screen, {10, 0, 800, 600}},
      {"caption at the top edge stays", {10, 0, 800, 600}, screen, {10, 0, 800, 600}},
      {"caption above a work area below a taskbar", {10, 20, 800, 600}, {0, 30, 1024, 768}, {10, 30, 800, 610}},
      {"one pixel on the screen stays", {-399, 10, 1, 310}, screen, {-399, 10, 1, 310}},
      {"just past the left edge comes on", {-400, 10, 0, 310}, screen, {0, 10, 400, 310}},
      {"one pixel on at the right stays", {1023, 10, 1423, 310}, screen, {1023, 10, 1423, 310}},
      {"just past the right edge comes on", {1024, 10, 1424, 310}, screen, {624, 10, 1024, 310}},
      {"one pixel on at the top: its caption above comes down", {10, -299, 410, 1}, screen, {10, 0, 410, 300}},
      {"just above the top edge comes on", {10, -300, 410, 0}, screen, {10, 0, 410, 300}},
      {"one pixel on at the bottom stays", {10, 767, 410, 1067}, screen, {10, 767, 410, 1067}},
      {"just below the bottom edge comes on", {10, 768, 410, 1068}, screen, {10, 468, 410, 768}},
      {"entirely below comes on", {5000, 5000, 5400, 5300}, screen, {624, 468, 1024, 768}},
      {"exactly as wide as the screen, partly off, stays", {-100, 10, 924, 310}, screen, {-100, 10, 924, 310}},
      {"one pixel wider than the screen: shrunk", {0, 0, 1025, 700}, screen, {0, 0, 1024, 700}},
      {"one pixel wider, partly off: shrunk onto it", {-100, 10, 925, 310}, screen, {0, 10, 1024, 310}},
      {"exactly as high as the screen, caption above: comes down whole", {10, -50, 410, 718}, screen, {10, 0, 410, 768}},
      {"one pixel higher, partly off: shrunk onto it", {10, -50, 410, 719}, screen, {10, 0, 410, 768}},
      {"stored at twice the scale: whole on the screen", {50, 40, 1970, 1400}, screen, {0, 0, 1024, 768}},
  };
  for (const FitCase& c : cases) {
    const Rect got = display_scale::ReachableStoredRect(c.window, c.workArea);
    EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << Text(got);
  }
}

TEST(DisplayScale, AWindowIsBroughtWholeOntoTheWorkArea) {
  const Rect screen{0, 0, 1024, 768};
  const FitCase cases[] = {
      {"inside stays", {10, 10, 800, 600}, screen, {10, 10, 800, 600}},
      {"exactly the work area stays", {0, 0, 1024, 768}, screen, {0, 0, 1024, 768}},
      {"stored at a larger scale: shrunk", {0, 0, 1500, 1100}, screen, {0, 0, 1024, 768}},
      {"hanging off the right and bottom: moved", {500, 400, 1100, 900}, screen, {424, 268, 1024, 768}},
      {"left of the screen: moved", {-300, 10, 500, 600}, screen, {0, 10, 800, 600}},
      {"above the screen: moved", {10, -300, 810, 200}, screen, {10, 0, 810, 500}},
      {"a work area beside a taskbar at the top left", {0, 0, 400, 300}, {100, 40, 1024, 768},
       {100, 40, 500, 340}},
      {"entirely off the screen: moved onto it", {3000, 2000, 3400, 2300}, screen, {624, 468, 1024, 768}},
      {"an empty work area leaves it alone", {10, 10, 800, 600}, {0, 0, 0, 0}, {10, 10, 800, 600}},
  };
  for (const FitCase& c : cases) {
    const Rect got = display_scale::FitOnWorkArea(c.window, c.workArea);
    EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << Text(got);
  }
}

struct BarsCase {
  const char* what;
  Size form;
  Size outer;
  bool horizontal;
  bool vertical;
  Size page;
};

TEST(DisplayScale, FormScrollBarsAppearWhereTheFormDoesNotFit) {
  // Bars 17 pixels wide and high.
  const BarsCase cases[] = {
      {"fits", {715, 270}, {940, 300}, false, false, {940, 300}},
      {"fits exactly", {715, 270}, {715, 270}, false, false, {715, 270}},
      {"one pixel too narrow", {715, 270}, {714, 400}, true, false, {714, 383}},
      {"too narrow, and the bar then hides the bottom", {715, 270}, {700, 280}, true, true, {683, 263}},
      {"too low", {715, 270}, {900, 269}, false, true, {883, 269}},
      {"too low, and the bar then hides the right", {715, 270}, {720, 200}, true, true, {703, 183}},
      {"too low with just room beside the bar", {715, 270}, {732, 200}, false, true, {715, 200}},
      {"too low, one pixel short of room beside the bar", {715, 270}, {731, 200}, true, true, {714, 183}},
      {"too narrow with just room above the bar", {715, 270}, {714, 287}, true, false, {714, 270}},
      {"too narrow, one pixel short of room above the bar", {715, 270}, {714, 286}, true, true, {697, 269}},
      {"both", {1080, 405}, {960, 300}, true, true, {943, 283}},
      {"nothing left", {715, 270}, {10, 10}, true, true, {0, 0}},
  };
  for (const BarsCase& c : cases) {
    const display_scale::ScrollBars bars = display_scale::FormScrollBars(c.form, c.outer, 17, 17);
    EXPECT_EQ(bars.horizontal, c.horizontal) << c.what;
    EXPECT_EQ(bars.vertical, c.vertical) << c.what;
    EXPECT_EQ(bars.page.width, c.page.width) << c.what;
    EXPECT_EQ(bars.page.height, c.page.height) << c.what;
  }
}

TEST(DisplayScale, EachScrollBarTakesItsOwnSizeFromTheOtherDirection) {
  // A vertical bar 15 pixels wide, a horizontal bar 21 pixels high.
  const BarsCase cases[] = {
      {"too narrow with just room above the bar", {715, 270}, {714, 291}, true, false, {714, 270}},
      {"too narrow, one pixel short of room above the bar", {715, 270}, {714, 290}, true, true, {699, 269}},
      {"too low with just room beside the bar", {715, 270}, {730, 269}, false, true, {715, 269}},
      {"too low, one pixel short of room beside the bar", {715, 270}, {729, 269}, true, true, {714, 248}},
  };
  for (const BarsCase& c : cases) {
    const display_scale::ScrollBars bars = display_scale::FormScrollBars(c.form, c.outer, 15, 21);
    EXPECT_EQ(bars.horizontal, c.horizontal) << c.what;
    EXPECT_EQ(bars.vertical, c.vertical) << c.what;
    EXPECT_EQ(bars.page.width, c.page.width) << c.what;
    EXPECT_EQ(bars.page.height, c.page.height) << c.what;
  }
}

TEST(DisplayScale, ScrollPositionsStayWithinTheFormAndShowWhatIsAsked) {
  // Form 1000 long, page 300: positions 0 .. 700.
  EXPECT_EQ(display_scale::ClampScrollPosition(-5, 1000, 300), 0);
  EXPECT_EQ(display_scale::ClampScrollPosition(350, 1000, 300), 350);
  EXPECT_EQ(display_scale::ClampScrollPosition(700, 1000, 300), 700);
  EXPECT_EQ(display_scale::ClampScrollPosition(701, 1000, 300), 700);
  EXPECT_EQ(display_scale::ClampScrollPosition(50, 200, 300), 0);  // the page holds it all

  // Page at 100 shows 100 .. 400.
  EXPECT_EQ(display_scale::ScrollToShow(100, 300, 150, 250), 100);  // in view: stays
  EXPECT_EQ(display_scale::ScrollToShow(100, 300, 100, 400), 100);  // exactly in view
  EXPECT_EQ(display_scale::ScrollToShow(100, 300, 50, 120), 50);    // above: its top to the top
  EXPECT_EQ(display_scale::ScrollToShow(100, 300, 380, 450), 150);  // below: its bottom to the bottom
  EXPECT_EQ(display_scale::ScrollToShow(100, 300, 500, 900), 500);  // taller than the page: its top wins
}

struct CentreCase {
  const char* what;
  Rect dialog;
  Rect owner;
  Rect expected;
};

TEST(DisplayScale, ADialogOpensCentredOverItsOwner) {
  const Rect screen{0, 0, 1024, 768};
  const CentreCase cases[] = {
      {"over the middle of the owner", {0, 0, 300, 200}, {100, 100, 700, 500}, {250, 200, 550, 400}},
      {"an odd difference rounds towards the owner's top left", {0, 0, 301, 201}, {0, 0, 600, 400},
       {149, 99, 450, 300}},
      {"owner at the screen's right edge: kept on the screen", {0, 0, 400, 300}, {800, 100, 1100, 400},
       {624, 100, 1024, 400}},
      {"owner above the screen: kept on it", {0, 0, 400, 300}, {100, -400, 500, 0}, {100, 0, 500, 300}},
      {"dialog larger than the owner", {0, 0, 500, 300}, {300, 300, 400, 400}, {100, 200, 600, 500}},
  };
  for (const CentreCase& c : cases) {
    const Rect got = display_scale::CentredOver(c.dialog, c.owner, screen);
    EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << Text(got);
  }
}

}  // namespace
