/*
 * Pins down what a StationSettings holds when first built and after ApplyDefaults has run. A new
 * object starts with blank strings, and its receive font and frequency are zero. ApplyDefaults
 * then writes macros, flags, numbers, colours and fonts. Some tests dirty members beforehand, so
 * that an empty or zero default has to be written and cannot pass by being there already. The
 * engine view mode is the exception: ApplyDefaults must leave it alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/station_settings.h"

namespace {

TEST(StationSettings, StartsEmpty) {
  const StationSettings settings;
  EXPECT_EQ(settings.callSign, "");
  EXPECT_EQ(settings.engineViewMode, "");
  for (int i = 0; i < StationSettings::kMacroCount; ++i) {
    EXPECT_EQ(settings.macroTitles[i], "");
    EXPECT_EQ(settings.macroTexts[i], "");
  }
  // memcmp covers the whole record, so a font field left unset shows up here without being named.
  const FontRecord zero{};
  EXPECT_EQ(std::memcmp(&settings.receiveFont, &zero, sizeof zero), 0);
  EXPECT_EQ(settings.receiveFrequency, 0);
}

struct MacroDefault {
  int set;
  int button;
  const char* title;
  const char* text;
};

class DefaultMacros : public ::testing::TestWithParam<MacroDefault> {};

TEST_P(DefaultMacros, HoldTitleAndText) {
  StationSettings settings;
  // Without the old text, the cases that expect an empty text would pass even if ApplyDefaults
  // skipped those buttons.
  settings.macroTitles.fill("old");
  settings.macroTexts.fill("old");
  settings.ApplyDefaults();
  // All sets lie in one flat array, one set after another, so button 0 of set 1 comes right after
  // the last button of set 0.
  const int index = GetParam().set * StationSettings::kMacrosPerSet + GetParam().button;
  EXPECT_EQ(settings.macroTitles[index], GetParam().title);
  EXPECT_EQ(settings.macroTexts[index], GetParam().text);
}

// Only the first set gets numbered titles; the samples from sets 1 to 3 expect "Undefined" with no
// text.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DefaultMacros,
    ::testing::Values(
        MacroDefault{0, 0, "M1", "'start''theircall' de 'mycall''stop'"},
        MacroDefault{0, 1, "M2", "BTU 'theirname' 'theircall' de 'mycall' kn'stop'"},
        MacroDefault{0, 2, "M3", "73's sk sk 'theircall' de 'mycall''stop'"},
        MacroDefault{0, 3, "M4",
                     "'start'\r\nCQ CQ CQ de 'mycall' 'mycall'\r\nCQ CQ CQ de 'mycall' 'mycall'\r\n"
                     "CQ CQ CQ de 'mycall' 'mycall' k k k 'stop'"},
        MacroDefault{0, 4, "M5", "<brag.txt>"},
        MacroDefault{0, 5, "M6", "'start''theircall' de 'mycall' ar kk 'stop'"},
        MacroDefault{0, 6, "M7", ""}, MacroDefault{0, 11, "M12", ""},
        MacroDefault{1, 0, "Undefined", ""}, MacroDefault{2, 6, "Undefined", ""},
        MacroDefault{3, 11, "Undefined", ""}));

TEST(StationSettings, DefaultsOfTheOtherMembers) {
  StationSettings settings;
  // Set to a value that is not the empty start, so a reset by ApplyDefaults would be noticed.
  settings.engineViewMode = "MMTTY.EXE -t";
  settings.ApplyDefaults();
  EXPECT_EQ(settings.callSign, "No Callsign Set");
  EXPECT_EQ(settings.engineViewMode, "MMTTY.EXE -t");

  // The two arrays are matched by position, so a flag added to one needs its value at the same
  // place in the other.
  const int flags[] = {settings.mlDetector, settings.demoMode,   settings.slowDisplay,
                       settings.slashZero,  settings.afc,        settings.net,
                       settings.lowerSideband, settings.echoTransmitText, settings.localTime,
                       settings.noFrequencyToDxbase, settings.default599, settings.clearAfterLog};
  const int expectedFlags[] = {1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1};
  for (std::size_t i = 0; i < std::size(flags); ++i) {
    EXPECT_EQ(flags[i], expectedFlags[i]) << "flag " << i;
  }
  EXPECT_EQ(settings.demoSnr, 200);
  EXPECT_EQ(settings.squelchThreshold, 25);
  EXPECT_EQ(settings.pskMode, 1);
  EXPECT_EQ(settings.clockAdjust, 0);
  EXPECT_EQ(settings.currentMacroSet, 0);
  EXPECT_EQ(settings.pttPort, 0);
  EXPECT_EQ(settings.receiveFrequency, 1000);
  EXPECT_EQ(settings.transmitFrequency, 1000);
  EXPECT_EQ(settings.receiveBackground, 0x000000u);
  EXPECT_EQ(settings.transmitBackground, 0x000000u);
  EXPECT_EQ(settings.receiveColour, 0x00FF00u);
  EXPECT_EQ(settings.transmitColour, 0x0000FFu);
  EXPECT_EQ(settings.sentColour, 0x00FFFFu);
  EXPECT_EQ(settings.displayTab, 0);
  for (const StationSettings::TabView& view : settings.tabViews) {
    EXPECT_EQ(view.centre, 1000);
    EXPECT_EQ(view.zoom, 1);
  }
  EXPECT_EQ(settings.spareInt, 8);
}

TEST(StationSettings, DefaultFontsAreArialTenPoint) {
  StationSettings settings;
  // Every byte is made non-zero first, so the many zero fields below hold only if the defaults
  // overwrite them.
  std::memset(static_cast<void*>(&settings.transmitFont), 0x7F, sizeof settings.transmitFont);
  settings.ApplyDefaults();
  for (const FontRecord* font : {&settings.receiveFont, &settings.transmitFont, &settings.sentFont}) {
    // In a Windows font record a negative height asks for a character height, a positive one for a
    // cell height.
    EXPECT_EQ(font->lfHeight, -10);
    EXPECT_EQ(font->lfWidth, 0);
    EXPECT_EQ(font->lfEscapement, 0);
    EXPECT_EQ(font->lfOrientation, 0);
    EXPECT_EQ(font->lfWeight, 0);
    EXPECT_EQ(font->lfItalic, 0);
    EXPECT_EQ(font->lfUnderline, 0);
    EXPECT_EQ(font->lfStrikeOut, 0);
    EXPECT_EQ(font->lfCharSet, 0);
    EXPECT_EQ(font->lfOutPrecision, 4);
    EXPECT_EQ(font->lfClipPrecision, 0);
    EXPECT_EQ(font->lfQuality, 2);
    EXPECT_EQ(font->lfPitchAndFamily, 0x22);
    // Eight bytes take in the name and the NULs after it, so leftovers of the 0x7F fill behind the
    // terminator fail too.
    EXPECT_EQ(std::memcmp(font->lfFaceName, "Arial\0\0\0", 8), 0);
    EXPECT_EQ(font->lfFaceName[FontRecord::kFaceNameSize - 1], '\0');
  }
}

}  // namespace
