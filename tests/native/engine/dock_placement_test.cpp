#include "engine/dock_placement.h"
#include "engine/view_modes.h"

#include <gtest/gtest.h>

namespace {

using engine::DockPlacement;

struct IniCase {
  const char* top;
  const char* left;
  const char* width;
  const char* height;
  std::optional<std::int32_t> position;
  std::optional<std::int32_t> size;
};

TEST(DockPlacement, CodesFromTheEngineIniValues) {
  const IniCase cases[] = {
      {"30", "40", "400", "200", 1966120, 13107600},  // 30*65536+40, 200*65536+400
      {"0", "0", "1", "1", 0, 65537},
      {"-10", "5", "400", "200", -655355, 13107600},  // a screen left of or above the main one
      // Missing or unusable sizes: no code 6.
      {"30", "40", "", "", 1966120, std::nullopt},
      {"30", "40", "400", "", 1966120, std::nullopt},
      {"30", "40", "0", "200", 1966120, std::nullopt},
      {"30", "40", "400", "0", 1966120, std::nullopt},
      {"30", "40", "-1", "200", 1966120, std::nullopt},
      {"30", "40", "400", "abc", 1966120, std::nullopt},
      // Missing position: no code 5.
      {"", "", "400", "200", std::nullopt, 13107600},
      {"30", "", "400", "200", std::nullopt, 13107600},
      {"", "40", "400", "200", std::nullopt, 13107600},
      {"", "", "", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const DockPlacement p = engine::DockPlacementFromIni(c.top, c.left, c.width, c.height);
    EXPECT_EQ(p.position, c.position) << c.top << "/" << c.left << "/" << c.width << "/" << c.height;
    EXPECT_EQ(p.size, c.size) << c.top << "/" << c.left << "/" << c.width << "/" << c.height;
  }
}

TEST(DockPlacement, NearTheConsoleIsOneHundredPixelsInside) {
  // The console at screen position (50, 400): left 150, top 500.
  const DockPlacement p = engine::DockPlacementNearConsole(400, 50, "400", "200");
  EXPECT_EQ(p.position, 500 * 65536 + 150);
  EXPECT_EQ(p.size, 13107600);
  const DockPlacement noSize = engine::DockPlacementNearConsole(0, 0, "", "200");
  EXPECT_EQ(noSize.position, 100 * 65536 + 100);
  EXPECT_EQ(noSize.size, std::nullopt);
}

TEST(DockPlacement, IniNumbersAreDecimal) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"", std::nullopt}, {"abc", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt},
      {"0", 0},           {"30", 30},            {" 30", 30},         {"30px", 30},
      {"-7", -7},         {"+8", 8},             {"010", 10},         {"0x10", 0},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(engine::IniNumber(text), number) << '"' << text << '"';
}

// Found by fuzzing: a number beyond 32 bits was cut to its low 32 bits, so a
// width of 4294967696 (2^32 + 400) placed the engine 400 pixels wide.
TEST(DockPlacement, NumbersBeyondThirtyTwoBitsAreNoNumbers) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"2147483647", 2147483647},     {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},  {"4294967696", std::nullopt},     {"9455555532@", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(engine::IniNumber(text), number) << '"' << text << '"';

  const DockPlacement p = engine::DockPlacementFromIni("30", "4294967336", "4294967696", "200");
  EXPECT_EQ(p.position, std::nullopt);
  EXPECT_EQ(p.size, std::nullopt);
}

TEST(ViewModes, QDockDocksTheDisplayOnlyFromTheSeparateDisplay) {
  const std::pair<const char*, bool> cases[] = {
      {"MMTTY.EXE -t", true},     {"MMTTY.EXE -t -d", false}, {"MMTTY.EXE -r", false},
      {"MMTTY.EXE -r -d", false}, {"", false},                {"MMTTY.EXE -m", false},
  };
  for (const auto& [mode, display] : cases) EXPECT_EQ(engine::QDockDocksDisplay(mode), display) << mode;
}

TEST(ViewModes, MovingUndocksOnlyADockedEngine) {
  const std::pair<const char*, const char*> cases[] = {
      {"MMTTY.EXE -r -d", "MMTTY.EXE -r"}, {"MMTTY.EXE -t -d", "MMTTY.EXE -t"}, {"MMTTY.EXE -r", nullptr},
      {"MMTTY.EXE -t", nullptr},           {"", nullptr},                       {"MMTTY.EXE -m", nullptr},
  };
  for (const auto& [mode, look] : cases) {
    const char* undocked = engine::UndockedLookFor(mode);
    if (look) {
      ASSERT_NE(undocked, nullptr) << mode;
      EXPECT_STREQ(undocked, look) << mode;
    } else {
      EXPECT_EQ(undocked, nullptr) << mode;
    }
  }
}

}  // namespace
