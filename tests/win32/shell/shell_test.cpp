#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/resource_strings.h"
#include "shell/about_dlg.h"
#include "shell/instance_marker.h"
#include "support/message_pump.h"

namespace {

TEST(AboutBox, FreeSpaceInDecimalMegabytes) {
  const struct {
    unsigned long long bytes;
    char letter;
    const char* text;
  } cases[] = {
      {2500000ULL, 'C', "2 MB Free on C:"},
      {999999ULL, 'D', "0 MB Free on D:"},
      {1000000ULL, 'Z', "1 MB Free on Z:"},
      {0ULL, 'C', "0 MB Free on C:"},
      {5000000000000ULL, 'C', "5000000 MB Free on C:"},  // beyond 32 bits
  };
  for (const auto& c : cases) EXPECT_EQ(CAboutDlg::FreeSpaceText(c.bytes, c.letter), c.text);
}

TEST(Resources, OperatorTextsComeFromTheStringTable) {
  EXPECT_EQ(LoadResString(100),
            "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
  EXPECT_EQ(AppTitle(), "KORVEN");
  EXPECT_EQ(ResStringPart(128, 3), "Receive  Window Text Files(*.txt)");
  EXPECT_EQ(ResStringPart(128, 4), ".txt");
  EXPECT_EQ(ResStringPart(128, 1), "");
  EXPECT_EQ(LoadResString(104), "Time");
  EXPECT_EQ(LoadResString(12345), "");
}

std::string UniqueName(const char* stem) {
  return std::string(stem) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
}

TEST(InstanceMarker, SecondClaimOfTheSameNameFails) {
  const std::string name = UniqueName("KorvenMarkerTest");
  EXPECT_TRUE(instance_marker::ClaimFirstInstance(name));
  EXPECT_FALSE(instance_marker::ClaimFirstInstance(name));
  // Another program file name is another instance.
  EXPECT_TRUE(instance_marker::ClaimFirstInstance(name + "-renamed"));
}

TEST(InstanceMarker, RaisingRestoresTheMarkedWindowOnly) {
  const std::string name = UniqueName("KorvenRaiseTest");
  EXPECT_FALSE(instance_marker::RaiseRunningInstance(name));  // nobody marked yet

  HWND window = CreateWindowExA(0, "STATIC", "marked", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWMINIMIZED);
  testsupport::PumpFor(50);
  ASSERT_TRUE(IsIconic(window));

  instance_marker::MarkMainWindow(window, name);
  EXPECT_TRUE(instance_marker::RaiseRunningInstance(name));
  testsupport::PumpUntil([&] { return !IsIconic(window); }, 2000);
  EXPECT_FALSE(IsIconic(window));
  DestroyWindow(window);
}

}  // namespace
