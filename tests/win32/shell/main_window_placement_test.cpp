// A stored placement is applied only as far as it leaves the operator a
// window to reach: shown, and on a monitor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/main_window_fixture.h"

namespace {

enum class Shown { kNormal, kMinimised, kMaximised };

struct ShowCase {
  int stored;
  Shown expected;
};

class StoredShowCommand : public testsupport::MainWindowFixture, public testing::WithParamInterface<ShowCase> {};

TEST_P(StoredShowCommand, NeverHidesTheWindow) {
  const ShowCase& c = GetParam();
  Open("0:" + std::to_string(c.stored) + ":-1:-1:-1:-1:10:10:800:600:200:100:150");
  EXPECT_TRUE(IsWindowVisible(m_frame->m_hWnd)) << c.stored;
  EXPECT_EQ(IsIconic(m_frame->m_hWnd) != FALSE, c.expected == Shown::kMinimised) << c.stored;
  EXPECT_EQ(IsZoomed(m_frame->m_hWnd) != FALSE, c.expected == Shown::kMaximised) << c.stored;
}

// 1, 2 and 3 are the normal, minimised and maximised shows; 0 hides; the rest
// are not a placement's show command at all.
INSTANTIATE_TEST_SUITE_P(ShowCommands, StoredShowCommand,
                         testing::Values(ShowCase{1, Shown::kNormal}, ShowCase{2, Shown::kMinimised},
                                         ShowCase{3, Shown::kMaximised}, ShowCase{0, Shown::kNormal},
                                         ShowCase{4, Shown::kNormal}, ShowCase{-1, Shown::kNormal},
                                         ShowCase{99, Shown::kNormal}));

struct RectCase {
  const char* name;
  RECT stored;
};

class StoredRectangle : public testsupport::MainWindowFixture, public testing::WithParamInterface<RectCase> {};

TEST_P(StoredRectangle, EntirelyOffEveryMonitorComesOntoTheNearestKeepingItsSize) {
  const RECT& r = GetParam().stored;
  Open("0:1:-1:-1:-1:-1:" + std::to_string(r.left) + ":" + std::to_string(r.top) + ":" + std::to_string(r.right) +
       ":" + std::to_string(r.bottom) + ":200:100:150");
  RECT window{};
  GetWindowRect(m_frame->m_hWnd, &window);
  HMONITOR monitor = MonitorFromRect(&window, MONITOR_DEFAULTTONULL);
  ASSERT_NE(monitor, nullptr);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(monitor, &info);
  RECT inside{};
  EXPECT_TRUE(IntersectRect(&inside, &window, &info.rcWork) && EqualRect(&inside, &window));
  EXPECT_EQ(window.right - window.left, r.right - r.left);
  EXPECT_EQ(window.bottom - window.top, r.bottom - r.top);
}

INSTANTIATE_TEST_SUITE_P(OffScreen, StoredRectangle,
                         testing::Values(RectCase{"FarRightAndBelow", {5000, 5000, 5400, 5300}},
                                         RectCase{"FarLeftAndAbove", {-3000, -2000, -2600, -1700}},
                                         RectCase{"JustPastTheLeftEdge", {-400, 10, 0, 310}}),
                         [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

class StoredPartlyOnScreen : public testsupport::MainWindowFixture {};

TEST_F(StoredPartlyOnScreen, StaysWhereItWas) {
  Open("0:1:-1:-1:-1:-1:-100:50:300:350:200:100:150");
  RECT window{};
  GetWindowRect(m_frame->m_hWnd, &window);
  EXPECT_EQ(window.left, -100);
  EXPECT_EQ(window.top, 50);
  EXPECT_EQ(window.right, 300);
  EXPECT_EQ(window.bottom, 350);
}

// A caption above the work area could not be taken hold of to move the window.
TEST_F(StoredPartlyOnScreen, ACaptionAboveTheWorkAreaComesDown) {
  Open("0:1:-1:-1:-1:-1:-100:-50:300:250:200:100:150");
  RECT window{}, work{};
  GetWindowRect(m_frame->m_hWnd, &window);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(window.left, -100);
  EXPECT_EQ(window.top, work.top);
  EXPECT_EQ(window.bottom - window.top, 300);
}

}  // namespace
