#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "default_settings_fixture.h"
#include "document/settings_file.h"
#include "document/station_settings.h"

namespace {

// A separate string keeps the hex escape from swallowing hex digits after it: in one literal,
// "\x050:" would be the byte 0x50 and a colon.
const std::string kT(1, '\x05');  // string terminator

// ApplyDefaults leaves engineViewMode alone, so it is empty here because the record is new.
StationSettings Defaults() {
  StationSettings settings;
  settings.ApplyDefaults();
  return settings;
}

// The default file with the first occurrence of `from` replaced by `to`.
std::string DefaultWith(const std::string& from, const std::string& to) {
  std::string bytes = DefaultSettingsFileBytes();
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // replace() would throw std::out_of_range at npos, so a text that is not found records a failure
  // and leaves the default bytes unchanged.
  if (at != std::string::npos) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

// The default file up to and including the engine view mode's terminator.
std::string DefaultWithoutLocalTime() {
  const std::string bytes = DefaultSettingsFileBytes();
  // The last terminator closes the engine view mode and just the local time follows it; the + 1
  // keeps that terminator.
  return bytes.substr(0, bytes.rfind('\x05') + 1);
}

TEST(SettingsCodec, DefaultsSerialiseToTheDefaultFile) {
  EXPECT_EQ(SerialiseSettings(Defaults()), DefaultSettingsFileBytes());
}

TEST(SettingsCodec, DefaultFileReadsAsTheDefaults) {
  StationSettings read;
  ASSERT_TRUE(ParseSettings(DefaultSettingsFileBytes(), read));
  const StationSettings expected = Defaults();
  EXPECT_EQ(read.callSign, "No Callsign Set");
  EXPECT_EQ(read.macroTitles, expected.macroTitles);
  EXPECT_EQ(read.macroTexts, expected.macroTexts);
  EXPECT_EQ(read.receiveColour, 0x00FF00u);
  EXPECT_EQ(read.transmitColour, 0x0000FFu);
  EXPECT_EQ(read.sentColour, 0x00FFFFu);
  // Compares the face name's bytes after its end as well, so the parser must leave the same bytes
  // there as ApplyDefaults.
  EXPECT_EQ(std::memcmp(&read.sentFont, &expected.sentFont, sizeof(FontRecord)), 0);
  EXPECT_EQ(read.tabViews[1].centre, 1000);
  EXPECT_EQ(read.tabViews[1].zoom, 1);
  EXPECT_EQ(read.localTime, 0);
  EXPECT_EQ(SerialiseSettings(read), DefaultSettingsFileBytes());
}

// Files already in the form this program writes: they must read without
// loss and be written back byte for byte.
struct RoundTripCase {
  // Becomes part of the test's name, so GoogleTest needs it unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  std::string bytes;
};

class SettingsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SettingsRoundTrip, WritesBackByteForByte) {
  StationSettings settings;
  ASSERT_TRUE(ParseSettings(GetParam().bytes, settings));
  EXPECT_EQ(SerialiseSettings(settings), GetParam().bytes);
}

// In EmptyTitleAndText one terminator replaces the title, its terminator and the text; with the
// one that already closed the text, two are left, which read as two empty strings. In
// EngineViewModeAndLocalTime the first kT of the search text closes the call sign and is put back,
// and the second closes the empty view mode. ColourWithTopByteSet shows that colours are written
// as signed numbers: all 32 bits set come out as -1.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRoundTrip,
    ::testing::Values(
        RoundTripCase{"Default", DefaultSettingsFileBytes()},
        RoundTripCase{"MacroTextWithLineBreaks",
                      DefaultWith("M2" + kT + "BTU", "M2" + kT + "\r\nBTU\r\n\r\nkn\r\n")},
        RoundTripCase{"EmptyTitleAndText", DefaultWith("M3" + kT + "73's sk sk", kT)},
        RoundTripCase{"TitleWithInnerAndTrailingBlanks",
                      DefaultWith("M5" + kT, "  CQ  \t" + kT)},
        RoundTripCase{"HighCharsetAndPitch",
                      DefaultWith("0:-10:4:0:2:0:0:0:0:34", "700:-12:3:2:1:255:1:1:161:49")},
        RoundTripCase{"NumbersOnTheEdgesOfTheirRanges",
                      DefaultWith("200:25:0:1000:1000:1:0:1000:1:1000:1:0:0",
                                  "800:100:3:2200:100:2:4:-2147483648:10:2147483647:10:-5000:3")},
        RoundTripCase{"NumbersOnTheOtherEdges",
                      DefaultWith("200:25:0:1000:1000:1:0:1000:1:1000:1:0:0",
                                  "0:0:0:100:2200:1:0:0:1:-1:1:5000:0")},
        RoundTripCase{"ColourWithTopByteSet", DefaultWith("0:0:65280:255:65535", "-1:16777215:1:2:3")},
        RoundTripCase{"CallSignWithSlashedZero", DefaultWith("No Callsign Set", "DL\xD8XY/P")},
        RoundTripCase{"EngineViewModeAndLocalTime",
                      DefaultWith(kT + kT + "0:", kT + "MMTTY.EXE -t -d" + kT + "1:")},
        RoundTripCase{"FaceNameOfThirtyOneBytes",
                      DefaultWith("Arial", std::string(kFaceNameLimit, 'F'))},
        RoundTripCase{"StringOfTheLongestKeptLength",
                      DefaultWith("No Callsign Set", std::string(kSettingsStringLimit, 'C'))},
        RoundTripCase{"AllFlagsOff", DefaultWith("1:1:1:1:0:1:0:1:1:1:1", "0:0:0:0:0:0:0:0:0:0:0")}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that read successfully but are not in the written form: the record
// read is checked through the file it writes back.
struct NormaliseCase {
  const char* name;
  std::string bytes;
  // The exact bytes expected after one read and one write. Where this is the default file, the
  // unusual spelling must not have changed the record.
  std::string written;
};

class SettingsNormalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(SettingsNormalise, ReadsAndWritesTheCanonicalForm) {
  StationSettings settings;
  ASSERT_TRUE(ParseSettings(GetParam().bytes, settings));
  EXPECT_EQ(SerialiseSettings(settings), GetParam().written);
}

// Numbers are read in C style: 0xC8 is 200, 031 is 25 and 01750 is 1000. They are then cut to the
// field's width: 4294967295 becomes -1 in 32 bits, and in a font byte 260 becomes 4 and -95
// becomes 161. White space after a line of numbers is skipped whatever its kind, so the face name
// or first title that follows loses its leading blanks. The second title comes right after a
// terminator and keeps them. A local time that is missing or is no number reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsNormalise,
    ::testing::Values(
        NormaliseCase{"HexAndOctalNumbers",
                      DefaultWith("200:25:0:1000:1000", "0xC8:031:0X0:0x3e8:01750"),
                      DefaultSettingsFileBytes()},
        NormaliseCase{"SignsAndBlanksBeforeNumbers",
                      DefaultWith("0:0:65280:255:65535", "+0: -0:\t65280:\r\n255:0xff00ff"),
                      DefaultWith("0:0:65280:255:65535", "0:0:65280:255:16711935")},
        NormaliseCase{"ZeroXWithoutHexDigitIsZero",
                      DefaultWith("0:0:0:0:34\r\nArial", "0:0:0:0:0x\r\nArial"),
                      // the x is not white space, so it starts the next face name
                      DefaultWith("0:0:0:0:34\r\nArial", "0:0:0:0:0\r\nx\r\nArial")},
        NormaliseCase{"LineEndsAreAnyWhiteSpace",
                      DefaultWith("1:1:1:1:0:1:0:1:1:1:1\r\n", "1:1:1:1:0:1:0:1:1:1:1\n \t\n"),
                      DefaultSettingsFileBytes()},
        NormaliseCase{"NoLineEndsAtAll",
                      DefaultWith("1:1:1:1:0:1:0:1:1:1:1\r\n200", "1:1:1:1:0:1:0:1:1:1:1 200"),
                      DefaultSettingsFileBytes()},
        NormaliseCase{"FirstTitleLosesLeadingBlanks",
                      DefaultWith("M1" + kT, " \t\r\n  M1" + kT), DefaultSettingsFileBytes()},
        NormaliseCase{"FaceNameLosesLeadingBlanks", DefaultWith("34\r\nArial", "34\r\n  Arial"),
                      DefaultSettingsFileBytes()},
        NormaliseCase{"SecondTitleKeepsLeadingBlanks", DefaultWith("M2", "  M2"),
                      DefaultWith("M2", "  M2")},
        NormaliseCase{"FontByteValuesWrapToEightBits",
                      DefaultWith("0:-10:4:0:2:0:0:0:0:34", "0:-10:260:0:2:-1:0:0:-95:34"),
                      DefaultWith("0:-10:4:0:2:0:0:0:0:34", "0:-10:4:0:2:255:0:0:161:34")},
        NormaliseCase{"NumbersBeyond32BitsWrap",
                      DefaultWith("0:0:65280", "4294967296:4294967295:65280"),
                      DefaultWith("0:0:65280", "0:-1:65280")},
        NormaliseCase{"FileEndsAfterEngineViewMode", DefaultWithoutLocalTime(),
                      DefaultSettingsFileBytes()},
        NormaliseCase{"LocalTimeWithoutColon", DefaultWithoutLocalTime() + "1",
                      DefaultWith(kT + kT + "0:", kT + kT + "1:")},
        NormaliseCase{"LocalTimeAfterBlanksInOctal", DefaultWithoutLocalTime() + "\r\n 01:",
                      DefaultWith(kT + kT + "0:", kT + kT + "1:")},
        NormaliseCase{"LocalTimeNotANumberIsZero", DefaultWithoutLocalTime() + "yes:\r\n",
                      DefaultSettingsFileBytes()},
        NormaliseCase{"OverlongCallSignIsCut",
                      DefaultWith("No Callsign Set", std::string(kSettingsStringLimit + 500, 'C')),
                      DefaultWith("No Callsign Set", std::string(kSettingsStringLimit, 'C'))},
        NormaliseCase{"OverlongMacroTextIsCut",
                      DefaultWith("<brag.txt>", std::string(5000, 'b')),
                      DefaultWith("<brag.txt>", std::string(kSettingsStringLimit, 'b'))},
        NormaliseCase{"OverlongFaceNameIsCut",
                      DefaultWith("Arial", std::string(100, 'F')),
                      DefaultWith("Arial", std::string(kFaceNameLimit, 'F'))}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that do not read: cut short or with a field that does not convert.
struct BrokenCase {
  const char* name;
  std::string bytes;
};

class SettingsBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SettingsBroken, ReadingFailsAndDefaultsComeBack) {
  StationSettings settings;
  EXPECT_FALSE(ParseSettings(GetParam().bytes, settings));
  settings.ApplyDefaults();
  EXPECT_EQ(settings.callSign, "No Callsign Set");
  // ApplyDefaults does not reset engineViewMode, so this also requires that an unfinished view
  // mode stays out of the record: "MMTTY.EXE -r" from the last case must not turn up here.
  EXPECT_EQ(SerialiseSettings(settings), DefaultSettingsFileBytes());
}

// A marker that is not in the file gives the whole default file, because find returns npos. That
// file reads, so a plain cut with a mistyped marker makes its test fail.
std::string DefaultCutAt(const std::string& marker) {
  const std::string bytes = DefaultSettingsFileBytes();
  return bytes.substr(0, bytes.find(marker));
}

// Everything up to the engine view mode's terminator is required. Between two numbers of a line
// the colon must follow at once: a blank may stand before a number but not before the colon, and
// 08 ends after the octal 0, leaving an 8 where the colon belongs. A lone minus sign is an error,
// unlike a lone 0x, which reads as 0. A string that meets the end of the file before its
// terminator is an error too.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBroken,
    ::testing::Values(
        BrokenCase{"Empty", ""},
        BrokenCase{"OnlyWhiteSpace", " \r\n\t"},
        BrokenCase{"FirstLineShort", "1:1:1:1:0:1:0:1:1:1\r\n"},
        BrokenCase{"FirstLineWithLetter", DefaultWith("1:1:1:1:0:1", "1:1:1:1:a:1")},
        BrokenCase{"BlankBeforeColon", DefaultWith("1:1:1", "1 :1:1")},
        BrokenCase{"SecondLineShort", DefaultWith(":0:0\r\n0:0:65280", ":0\r\n0:0:65280")},
        BrokenCase{"SignWithoutDigits", DefaultWith("0:0:65280", "0:-:65280")},
        BrokenCase{"OctalWithEight", DefaultWith("200:25", "200:08")},
        BrokenCase{"CutInColourLine", DefaultCutAt(":255:65535")},
        BrokenCase{"CutInFaceName", DefaultCutAt("ial")},
        BrokenCase{"FontNumbersShort", DefaultWith("0:-10:4:0:2:0:0:0:0:34", "0:-10:4:0:2:0:0:0:0")},
        BrokenCase{"CutInMacroStrings", DefaultCutAt("<brag.txt>")},
        BrokenCase{"CutAfterLastMacro", DefaultCutAt("No Callsign")},
        BrokenCase{"CallSignWithoutTerminator", DefaultCutAt("No Callsign Set") + "DL1XY"},
        BrokenCase{"EngineViewModeWithoutTerminator",
                   DefaultCutAt("No Callsign Set") + "DL1XY" + kT + "MMTTY.EXE -r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsCodec, FailedReadKeepsWhatWasReadBeforeTheFailure) {
  StationSettings settings;
  settings.engineViewMode = "MMTTY.EXE -m";
  const std::string bytes = "0:1:0:0:1:0:1:0:0:0:1\r\n200:25:0:1500:oops";
  EXPECT_FALSE(ParseSettings(bytes, settings));
  EXPECT_EQ(settings.demoMode, 1);
  EXPECT_EQ(settings.slowDisplay, 1);
  EXPECT_EQ(settings.clearAfterLog, 1);
  EXPECT_EQ(settings.receiveFrequency, 1500);
  EXPECT_EQ(settings.transmitFrequency, 0);

  settings.ApplyDefaults();
  EXPECT_EQ(settings.receiveFrequency, 1000);
  EXPECT_EQ(settings.engineViewMode, "MMTTY.EXE -m");  // has no default
}

TEST(SettingsCodec, ReadingAfterTheEngineViewModeFillsTheRecord) {
  StationSettings settings;
  ASSERT_TRUE(ParseSettings(DefaultWith(kT + kT + "0:", kT + "MMTTY.EXE -r" + kT + "1:"), settings));
  EXPECT_EQ(settings.engineViewMode, "MMTTY.EXE -r");
  EXPECT_EQ(settings.localTime, 1);
}

TEST(SettingsCodec, CharsetAbove127IsWrittenUnsigned) {
  StationSettings settings = Defaults();
  // As a signed byte 161 is -95, which is what a writer going through signed char would print.
  settings.receiveFont.lfCharSet = 161;
  settings.receiveFont.lfPitchAndFamily = 0xFF;
  const std::string bytes = SerialiseSettings(settings);
  // A bare line feed follows the face name's terminator, while the line of numbers ends in
  // carriage return and line feed.
  EXPECT_NE(bytes.find("Arial" + kT + "\n0:-10:4:0:2:0:0:0:161:255\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("-95"), std::string::npos);
}

TEST(SettingsCodec, MacroWithLineBreaksReadsBackIdentically) {
  StationSettings settings = Defaults();
  // A string ends at its terminator, not at a line end, so the line breaks at its very end belong
  // to the text too.
  settings.macroTexts[13] = "line one\r\nline two\r\n\r\n";
  settings.macroTitles[13] = "";
  StationSettings read;
  ASSERT_TRUE(ParseSettings(SerialiseSettings(settings), read));
  EXPECT_EQ(read.macroTexts[13], "line one\r\nline two\r\n\r\n");
  EXPECT_EQ(read.macroTitles[13], "");
}

TEST(SettingsCodec, EmptyStringIsALoneTerminator) {
  StationSettings settings = Defaults();
  settings.callSign.clear();
  settings.engineViewMode.clear();
  // The four terminators close the last macro title "Undefined", its empty text, the call sign and
  // the engine view mode, in that order.
  EXPECT_TRUE(SerialiseSettings(settings).ends_with("Undefined" + kT + kT + kT + kT + "0:\r\n"));
}

// Both titles hold the same text and differ only in what precedes them. Skipping the line end
// before title 0 takes its blanks along; title 1 follows a terminator, after which nothing is
// skipped. Leading blanks in title 0 therefore do not survive a save.
TEST(SettingsCodec, FirstTitleLosesLeadingBlanksAfterWriteAndRead) {
  StationSettings settings = Defaults();
  settings.macroTitles[0] = " \t CQ";
  settings.macroTitles[1] = " \t CQ";
  StationSettings read;
  ASSERT_TRUE(ParseSettings(SerialiseSettings(settings), read));
  EXPECT_EQ(read.macroTitles[0], "CQ");
  EXPECT_EQ(read.macroTitles[1], " \t CQ");
}

// A terminator byte written inside a string would end it early and push the rest into the next
// field: the call sign would read as "DL" and the engine view mode as "1XY", which is why the view
// mode is checked to be empty.
TEST(SettingsCodec, TerminatorByteIsLeftOutWhenWriting) {
  StationSettings settings = Defaults();
  settings.callSign = "DL" + kT + "1XY" + kT;
  settings.macroTexts[47] = kT + "text";
  std::strcpy(settings.transmitFont.lfFaceName, "Cou\x05rier");
  StationSettings read;
  ASSERT_TRUE(ParseSettings(SerialiseSettings(settings), read));
  EXPECT_EQ(read.callSign, "DL1XY");
  EXPECT_EQ(read.macroTexts[47], "text");
  EXPECT_STREQ(read.transmitFont.lfFaceName, "Courier");
  EXPECT_EQ(read.engineViewMode, "");
}

TEST(SettingsCodec, FaceNameWithoutTerminatorIsWrittenWithinTheField) {
  StationSettings settings = Defaults();
  // Fills the field to its last byte, so there is no NUL to stop at and the writer has to stop at
  // the field's size. The name comes back with 31 bytes, leaving room for the NUL.
  std::memset(settings.sentFont.lfFaceName, 'Z', sizeof settings.sentFont.lfFaceName);
  StationSettings read;
  ASSERT_TRUE(ParseSettings(SerialiseSettings(settings), read));
  EXPECT_EQ(std::string(read.sentFont.lfFaceName), std::string(kFaceNameLimit, 'Z'));
}

// Of the 4000 bytes the first 31 are kept, the NUL goes to index 31 and the rest is dropped up to
// the terminator, so the height behind it still reads as -10. Only the first "Arial" is replaced;
// the transmit font keeps its own.
TEST(SettingsCodec, OverlongFaceNameNeverTouchesTheNextField) {
  StationSettings settings;
  ASSERT_TRUE(ParseSettings(DefaultWith("Arial", std::string(4000, 'F')), settings));
  EXPECT_EQ(settings.receiveFont.lfFaceName[kFaceNameLimit], '\0');
  EXPECT_EQ(std::strlen(settings.receiveFont.lfFaceName), kFaceNameLimit);
  EXPECT_EQ(settings.receiveFont.lfHeight, -10);
  EXPECT_STREQ(settings.transmitFont.lfFaceName, "Arial");
}

TEST(SettingsCodec, ShortFaceNameClearsTheRestOfTheField) {
  StationSettings settings;
  // The X bytes play the part of an older, longer name: the parser must clear them behind "Arial",
  // or they would stay in the record.
  std::memset(settings.receiveFont.lfFaceName, 'X', sizeof settings.receiveFont.lfFaceName);
  ASSERT_TRUE(ParseSettings(DefaultSettingsFileBytes(), settings));
  for (std::size_t i = std::strlen("Arial"); i < FontRecord::kFaceNameSize; ++i) {
    EXPECT_EQ(settings.receiveFont.lfFaceName[i], '\0') << i;
  }
}

// A number of line 2 outside what its users take reads as its default; the
// other numbers and the rest of the file are kept.
struct RangeCase {
  const char* name;
  // Counts from 0: 0 is demoSnr and 12 is currentMacroSet.
  int position;  // on line 2
  // Text, so that a case can hold hex or a value beyond 32 bits.
  const char* text;
  int expected;
};

class SettingsNumberRange : public ::testing::TestWithParam<RangeCase> {};

std::string DefaultWithLineTwoNumber(int position, const std::string& text) {
  const char* const defaults[] = {"200", "25", "0", "1000", "1000", "1", "0", "1000", "1", "1000", "1", "0", "0"};
  std::string line;
  for (int i = 0; i < 13; ++i) line += std::string(i ? ":" : "") + (i == position ? text : defaults[i]);
  return DefaultWith("200:25:0:1000:1000:1:0:1000:1:1000:1:0:0", line);
}

int LineTwoNumber(const StationSettings& s, int position) {
  const int values[] = {s.demoSnr, s.squelchThreshold, s.displayTab, s.receiveFrequency, s.transmitFrequency,
                        s.pskMode, s.pttPort, s.tabViews[0].centre, s.tabViews[0].zoom, s.tabViews[1].centre,
                        s.tabViews[1].zoom, s.clockAdjust, s.currentMacroSet};
  return values[position];
}

TEST_P(SettingsNumberRange, OutOfRangeTakesTheDefaultAndKeepsTheRest) {
  const RangeCase& c = GetParam();
  std::string bytes = DefaultWithLineTwoNumber(c.position, c.text);
  const std::size_t call = bytes.find("No Callsign Set");
  // 15 is the length of "No Callsign Set". The new call sign and the cleared flag differ from the
  // defaults, so the checks on them tell a single replaced number from a record that was reset as
  // a whole.
  bytes.replace(call, 15, "W1AW");
  bytes.replace(0, 1, "0");  // the ML detector flag off
  StationSettings settings;
  ASSERT_TRUE(ParseSettings(bytes, settings));
  EXPECT_EQ(LineTwoNumber(settings, c.position), c.expected);
  EXPECT_EQ(settings.callSign, "W1AW");
  EXPECT_EQ(settings.mlDetector, 0);
  EXPECT_EQ(settings.macroTitles[11], "M12");
  for (int other = 0; other < 13; ++other) {
    if (other == c.position) continue;
    StationSettings defaults;
    ASSERT_TRUE(ParseSettings(DefaultSettingsFileBytes(), defaults));
    EXPECT_EQ(LineTwoNumber(settings, other), LineTwoNumber(defaults, other)) << other;
  }
}

// Bounded numbers are tried at both ends and one step outside: a frequency of 99 or 2201 gives
// 1000, while 100 and 2200 are kept. The two centres take the whole 32-bit range. Wrapping comes
// before the range check, so 4294967295 turns into -1 and the macro set falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SettingsNumberRange,
    ::testing::Values(
        RangeCase{"DemoSnrBelow", 0, "-1", 200}, RangeCase{"DemoSnrLowest", 0, "0", 0},
        RangeCase{"DemoSnrHighest", 0, "800", 800}, RangeCase{"DemoSnrAbove", 0, "801", 200},
        RangeCase{"SquelchBelow", 1, "-1", 25}, RangeCase{"SquelchLowest", 1, "0", 0},
        RangeCase{"SquelchHighest", 1, "100", 100}, RangeCase{"SquelchAbove", 1, "101", 25},
        RangeCase{"DisplayTabBelow", 2, "-1", 0}, RangeCase{"DisplayTabLowest", 2, "0", 0},
        RangeCase{"DisplayTabHighest", 2, "3", 3}, RangeCase{"DisplayTabAbove", 2, "4", 0},
        RangeCase{"ReceiveFrequencyBelow", 3, "99", 1000}, RangeCase{"ReceiveFrequencyLowest", 3, "100", 100},
        RangeCase{"ReceiveFrequencyHighest", 3, "2200", 2200}, RangeCase{"ReceiveFrequencyAbove", 3, "2201", 1000},
        RangeCase{"TransmitFrequencyBelow", 4, "99", 1000}, RangeCase{"TransmitFrequencyLowest", 4, "100", 100},
        RangeCase{"TransmitFrequencyHighest", 4, "2200", 2200},
        RangeCase{"TransmitFrequencyAbove", 4, "2201", 1000},
        RangeCase{"PskModeBelow", 5, "-1", 1}, RangeCase{"PskModeLowest", 5, "0", 0},
        RangeCase{"PskModeBpsk", 5, "1", 1}, RangeCase{"PskModeHighestMorse", 5, "2", 2},
        RangeCase{"PskModeAbove", 5, "3", 1},
        RangeCase{"PttPortBelow", 6, "-1", 0}, RangeCase{"PttPortLowest", 6, "0", 0},
        RangeCase{"PttPortHighest", 6, "4", 4}, RangeCase{"PttPortAbove", 6, "5", 0},
        RangeCase{"SpectrumCentreAnything", 7, "-2147483648", INT32_MIN},
        RangeCase{"SpectrumZoomBelow", 8, "0", 1}, RangeCase{"SpectrumZoomLowest", 8, "1", 1},
        RangeCase{"SpectrumZoomHighest", 8, "10", 10}, RangeCase{"SpectrumZoomAbove", 8, "11", 1},
        RangeCase{"WaterfallCentreAnything", 9, "2147483647", INT32_MAX},
        RangeCase{"WaterfallZoomBelow", 10, "0", 1}, RangeCase{"WaterfallZoomLowest", 10, "1", 1},
        RangeCase{"WaterfallZoomHighest", 10, "10", 10}, RangeCase{"WaterfallZoomAbove", 10, "11", 1},
        RangeCase{"ClockAdjustBelow", 11, "-5001", 0}, RangeCase{"ClockAdjustLowest", 11, "-5000", -5000},
        RangeCase{"ClockAdjustHighest", 11, "5000", 5000}, RangeCase{"ClockAdjustAbove", 11, "5001", 0},
        RangeCase{"MacroSetMinusTwo", 12, "-2", 0}, RangeCase{"MacroSetBelow", 12, "-1", 0},
        RangeCase{"MacroSetLowest", 12, "0", 0}, RangeCase{"MacroSetHighest", 12, "3", 3},
        RangeCase{"MacroSetAbove", 12, "4", 0}, RangeCase{"MacroSetNine", 12, "9", 0},
        RangeCase{"MacroSetMinusOneBeyond32Bits", 12, "4294967295", 0},
        RangeCase{"MacroSetInHex", 12, "0x3", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
