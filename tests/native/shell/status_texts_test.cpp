#include "shell/status_texts.h"

#include <gtest/gtest.h>

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(StatusTexts, ClockInUtcAndLocalForms) {
  struct Case {
    std::tm time;
    bool local;
    const char* text;
  };
  const Case cases[] = {
      {At(2026, 3, 5, 14, 7, 9), false, " 5 Mar 2026     14:07:09 UTC "},
      {At(2026, 3, 5, 14, 7, 9), true, " 5 Mar 2026     2:07:09 PM "},
      {At(2026, 12, 15, 0, 0, 0), false, " 15 Dec 2026     0:00:00 UTC "},
      {At(2026, 12, 15, 0, 0, 0), true, " 15 Dec 2026     12:00:00 AM "},
      {At(2027, 1, 1, 12, 30, 5), true, " 1 Jan 2027     12:30:05 PM "},
      {At(2027, 1, 1, 9, 5, 59), false, " 1 Jan 2027     9:05:59 UTC "},
  };
  for (const auto& c : cases) EXPECT_EQ(status_texts::Clock(c.time, c.local), c.text);
}

TEST(StatusTexts, TransmitStateDependsOnDemoMode) {
  EXPECT_EQ(status_texts::TransmitState(0, true), " Receiving ");
  EXPECT_EQ(status_texts::TransmitState(0, false), " Receiving ");
  EXPECT_EQ(status_texts::TransmitState(1, true), " Transmitting ");
  EXPECT_EQ(status_texts::TransmitState(1, false), "Transmitting ");
}

// After a sound-card failure the engine paces in demo mode whatever the
// stored setting says, and the pane says so.
TEST(StatusTexts, TransmitStateShowsASoundErrorInEitherDemoSetting) {
  using status_texts::Engine;
  for (bool demoMode : {false, true}) {
    EXPECT_EQ(status_texts::TransmitState(0, demoMode, Engine::kSoundError), " Receiving - Demo (sound error) ");
    EXPECT_EQ(status_texts::TransmitState(1, demoMode, Engine::kSoundError), " Transmitting - Demo (sound error) ");
    EXPECT_EQ(status_texts::TransmitState(0, demoMode, Engine::kRunning), " Receiving ");
  }
}

// After the signal engine ended on its own the pane says so, whatever else holds.
TEST(StatusTexts, TransmitStateShowsAStoppedEngineInEitherDemoSetting) {
  using status_texts::Engine;
  for (bool demoMode : {false, true}) {
    EXPECT_EQ(status_texts::TransmitState(0, demoMode, Engine::kStopped), " Receiving - PSK engine stopped ");
    EXPECT_EQ(status_texts::TransmitState(1, demoMode, Engine::kStopped), " Transmitting - PSK engine stopped ");
  }
}

TEST(StatusTexts, CpuLoadIsCappedAt100) {
  EXPECT_EQ(status_texts::Cpu(0), " CPU = 0% ");
  EXPECT_EQ(status_texts::Cpu(37), " CPU = 37% ");
  EXPECT_EQ(status_texts::Cpu(100), " CPU = 100% ");
  EXPECT_EQ(status_texts::Cpu(130), " CPU = 100% ");
  EXPECT_EQ(std::string(status_texts::kSpacer).size(), 17u);
}

}  // namespace
