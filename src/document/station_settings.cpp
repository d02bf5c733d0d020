#include "document/station_settings.h"

#include <cstring>

#include "document/settings_file.h"

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;
constexpr int kDefaultDemoSnrTenths = 200;
constexpr int kDefaultSquelchThreshold = 25;
constexpr int kPskModeBpsk = 1;
constexpr int kDefaultAudioFrequencyHz = 1000;
constexpr int kDefaultViewCentre = 1000;
constexpr int kDefaultViewZoom = 1;
constexpr int kDefaultSpareInt = 8;

// COLORREF: red in the low byte, then green, then blue.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kYellow = Rgb(255, 255, 0);

constexpr std::int32_t kDefaultFontHeight = -10;
constexpr std::uint8_t kOutPrecisionTrueType = 4;
constexpr std::uint8_t kClipPrecisionDefault = 0;
constexpr std::uint8_t kQualityProof = 2;
constexpr std::uint8_t kVariablePitchSwiss = 0x22;
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr char kDefaultFace[] = "Arial";

constexpr char kUndefinedTitle[] = "Undefined";

// Texts of the first set's buttons that have one; the rest are empty.
constexpr const char* kDefaultFirstSetTexts[] = {
    "'start''theircall' de 'mycall''stop'",
    "BTU 'theirname' 'theircall' de 'mycall' kn'stop'",
    "73's sk sk 'theircall' de 'mycall''stop'",
    "'start'\r\n"
    "CQ CQ CQ de 'mycall' 'mycall'\r\n"
    "CQ CQ CQ de 'mycall' 'mycall'\r\n"
    "CQ CQ CQ de 'mycall' 'mycall' k k k 'stop'",
    "<brag.txt>",
    "'start''theircall' de 'mycall' ar kk 'stop'",
};

FontRecord DefaultFont() {
  FontRecord font;
  font.lfHeight = kDefaultFontHeight;
  font.lfCharSet = kAnsiCharSet;
  font.lfOutPrecision = kOutPrecisionTrueType;
  font.lfClipPrecision = kClipPrecisionDefault;
  font.lfQuality = kQualityProof;
  font.lfPitchAndFamily = kVariablePitchSwiss;
  std::memcpy(font.lfFaceName, kDefaultFace, sizeof kDefaultFace);
  return font;
}

}  // namespace

void StationSettings::ApplyDefaults() {
  mlDetector = kOn;
  demoMode = kOn;
  slowDisplay = kOff;
  slashZero = kOn;
  afc = kOn;
  net = kOn;
  lowerSideband = kOff;
  echoTransmitText = kOn;
  localTime = kOff;
  spare1 = 0;
  noFrequencyToDxbase = kOn;
  default599 = kOn;
  clearAfterLog = kOn;
  demoSnr = kDefaultDemoSnrTenths;
  squelchThreshold = kDefaultSquelchThreshold;
  pskMode = kPskModeBpsk;
  clockAdjust = 0;
  currentMacroSet = 0;
  pttPort = 0;
  receiveFrequency = kDefaultAudioFrequencyHz;
  transmitFrequency = kDefaultAudioFrequencyHz;
  callSign = kDefaultCallSign;

  for (int set = 0; set < kMacroSets; ++set) {
    for (int button = 0; button < kMacrosPerSet; ++button) {
      const int index = set * kMacrosPerSet + button;
      if (set == 0) {
        macroTitles[index] = "M" + std::to_string(button + 1);
        macroTexts[index] = index < static_cast<int>(std::size(kDefaultFirstSetTexts))
                                ? kDefaultFirstSetTexts[index]
                                : "";
      } else {
        macroTitles[index] = kUndefinedTitle;
        macroTexts[index].clear();
      }
    }
  }

  receiveFont = DefaultFont();
  transmitFont = DefaultFont();
  sentFont = DefaultFont();
  receiveBackground = kBlack;
  transmitBackground = kBlack;
  receiveColour = kGreen;
  transmitColour = kRed;
  sentColour = kYellow;
  displayTab = 0;
  for (TabView& view : tabViews) {
    view.centre = kDefaultViewCentre;
    view.zoom = kDefaultViewZoom;
  }
  spareFloat = 0.0f;
  spareInt = kDefaultSpareInt;
}

bool StationSettings::Read(const std::string& fileName) {
  return ReadSettingsFile(fileName, *this);
}

bool StationSettings::Write(const std::string& fileName) {
  return WriteSettingsFile(fileName, *this);
}
