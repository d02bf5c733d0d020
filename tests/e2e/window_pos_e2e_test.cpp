// The main window's placement survives a restart of KORVEN.EXE.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/registry_profile.h"
#include "korven_session.h"

namespace {

class KorvenWindowPos : public testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QUILLON Software\\KORVEN"); }
  RegistryProfile m_profile{"QUILLON Software", "KORVEN"};
};

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(KorvenWindowPos, PlacementAndRowsSurviveARestart) {
  ASSERT_TRUE(m_profile.WriteString("Settings", "WindowPos", "0:1:-1:-1:-1:-1:20:30:700:560:150:90:200"));
  {
    e2e::KorvenSession session;
    ASSERT_TRUE(session.Start());
    const RECT rect = WindowRect(session.MainWindow());
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 700);
    EXPECT_EQ(rect.bottom, 560);
    MoveWindow(session.MainWindow(), 40, 50, 640, 480, TRUE);
    EXPECT_EQ(session.Close(), 0);
  }
  const std::string saved = m_profile.GetString("Settings", "WindowPos");
  EXPECT_EQ(saved.rfind("0:1:", 0), 0u) << saved;
  // 50 pixels less height came out of the receive row.
  EXPECT_NE(saved.find(":40:50:680:530:100:90:"), std::string::npos) << saved;

  e2e::KorvenSession again;
  ASSERT_TRUE(again.Start());
  const RECT rect = WindowRect(again.MainWindow());
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right, 680);
  EXPECT_EQ(rect.bottom, 530);
}

TEST_F(KorvenWindowPos, MaximisedAtCloseOpensMaximised) {
  {
    e2e::KorvenSession session;
    ASSERT_TRUE(session.Start());
    ShowWindow(session.MainWindow(), SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(session.MainWindow()));
    EXPECT_EQ(session.Close(), 0);
  }
  e2e::KorvenSession again;
  ASSERT_TRUE(again.Start());
  EXPECT_TRUE(IsZoomed(again.MainWindow()));
}

TEST_F(KorvenWindowPos, AStoredHidingShowCommandStartsAVisibleNormalWindow) {
  ASSERT_TRUE(m_profile.WriteString("Settings", "WindowPos", "0:0:-1:-1:-1:-1:20:30:700:560:150:90:200"));
  e2e::KorvenSession session;
  ASSERT_TRUE(session.Start());
  EXPECT_TRUE(IsWindowVisible(session.MainWindow()));
  EXPECT_FALSE(IsIconic(session.MainWindow()));
  EXPECT_FALSE(IsZoomed(session.MainWindow()));
  const RECT rect = WindowRect(session.MainWindow());
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 30);
}

TEST_F(KorvenWindowPos, TwelveFieldsStartWithTheDefaultLayout) {
  ASSERT_TRUE(m_profile.WriteString("Settings", "WindowPos", "32768:1:-1:-1:-1:-1:20:30:700:560:150:90"));
  e2e::KorvenSession session;
  ASSERT_TRUE(session.Start());
  EXPECT_FALSE(GetWindowLongA(session.MainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  const RECT rect = WindowRect(session.MainWindow());
  EXPECT_FALSE(rect.left == 20 && rect.top == 30 && rect.right == 700);
}

}  // namespace
