#include "engine/engine_codes.h"
#include "engine/view_modes.h"

#include <gtest/gtest.h>

namespace {

struct CharacterCase {
  unsigned char character;
  std::int32_t value;
};

TEST(EngineCodes, SendCharacterValueSignExtendsAndUnslashesZero) {
  const CharacterCase cases[] = {
      {'A', 0x41}, {'0', 0x30}, {0xD8, 0x30}, {0xE9, -23}, {0x80, -128}, {0xFF, -1}, {0x7F, 127}, {'\\', 0x5C},
      {'\r', 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::SendCharacterValue(c.character), c.value) << "character " << int(c.character);
  }
}

TEST(EngineCodes, PackHighLowIsNotMaskedTo16Bits) {
  EXPECT_EQ(engine::PackHighLow(100, 200), 100 * 65536 + 200);
  EXPECT_EQ(engine::PackHighLow(0, 0), 0);
  // A low part above 16 bits carries into the high part.
  EXPECT_EQ(engine::PackHighLow(1, 70000), 65536 + 70000);
  // Negative parts are not masked either.
  EXPECT_EQ(engine::PackHighLow(-1, 10), -65536 + 10);
  EXPECT_EQ(engine::PackHighLow(0, -5), -5);
}

struct ReceivedCase {
  std::int32_t lParam;
  bool slashZero;
  unsigned char shown;
};

TEST(EngineCodes, ReceivedCharacterSlashesOnlyAnExactZero) {
  const ReceivedCase cases[] = {
      {0x30, true, 0xD8},   {0x30, false, 0x30}, {0x130, true, 0x30}, {0x41, true, 0x41},
      {0x1E9, false, 0xE9}, {-23, false, 0xE9},  {0x0D, true, 0x0D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::ReceivedCharacter(c.lParam, c.slashZero), c.shown) << "lParam " << c.lParam;
  }
}

TEST(EngineCodes, FrequencyTextOnlyForPositiveValues) {
  EXPECT_EQ(engine::FrequencyText(14085), "14085");
  EXPECT_EQ(engine::FrequencyText(1), "1");
  EXPECT_EQ(engine::FrequencyText(2147483647), "2147483647");
  EXPECT_FALSE(engine::FrequencyText(0));
  EXPECT_FALSE(engine::FrequencyText(-7030));
}

TEST(EngineCodes, OnlyTheCodesActedOnAreHandled) {
  const std::pair<std::uint32_t, bool> cases[] = {
      {0x8000, true},  {0x8001, true},  {0x8002, true},  {0x8003, true},  {0x8004, true},  {0x8013, true},
      {0x8005, false}, {0x8006, false}, {0x8007, false}, {0x8008, false}, {0x8009, false}, {0x800A, false},
      {0x800B, false}, {0x800D, false}, {0x800E, false}, {0x800F, false}, {0x8011, false}, {0x8012, false},
      {0x8014, false}, {0, false},      {4, false},      {0x7FFF, false},
  };
  for (const auto& [code, handled] : cases) EXPECT_EQ(engine::IsHandledReport(code), handled) << std::hex << code;
}

TEST(EngineCodes, AStateReportChangesOnlyAnotherState) {
  struct Case {
    std::int32_t reported;
    int current;
    bool change;
  };
  const Case cases[] = {
      {0, 0, false}, {1, 1, false}, {0, 1, true}, {1, 0, true},
      {2, 0, false}, {2, 1, false}, {-1, 0, false}, {0x100, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::IsStateChange(c.reported, c.current), c.change) << c.reported << " against " << c.current;
  }
}

TEST(EngineCodes, PercentIsTheOneCharacterNotSent) {
  EXPECT_FALSE(engine::IsSendable('%'));
  for (const unsigned char c : {'A', '#', '\\', '+', '\r', ' ', '5'}) EXPECT_TRUE(engine::IsSendable(c)) << c;
  EXPECT_TRUE(engine::IsSendable(0xD8));
  EXPECT_TRUE(engine::IsSendable(0xA5));  // 0x25 with the high bit is another character
}

TEST(ViewModes, LaunchActionForEachStoredMode) {
  using engine::LaunchAction;
  const std::pair<std::string, LaunchAction> cases[] = {
      {"", LaunchAction::kLaunchFullPanel},
      {"MMTTY.EXE -r", LaunchAction::kLaunchFullPanel},
      {"MMTTY.EXE -t", LaunchAction::kLaunchDisplayOnly},
      {"MMTTY.EXE -t -d", LaunchAction::kDockDisplay},
      {"MMTTY.EXE -r -d", LaunchAction::kDockFullPanel},
      {"MMTTY.EXE -m", LaunchAction::kNothing},
      {"mmtty.exe -r", LaunchAction::kNothing},
      {"anything", LaunchAction::kNothing},
  };
  for (const auto& [mode, action] : cases) EXPECT_EQ(engine::LaunchActionFor(mode), action) << mode;
}

}  // namespace
