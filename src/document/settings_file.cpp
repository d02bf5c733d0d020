#include "document/settings_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>

#include "document/clock_adjust.h"
#include "document/station_settings.h"

namespace {

constexpr int kFlagCount = 11;
constexpr int kNumberCount = 13;
constexpr int kColourCount = 5;
constexpr int kFontNumberCount = 10;
constexpr std::uint32_t kDecimalBase = 10;
constexpr std::uint32_t kHexBase = 16;
constexpr std::uint32_t kOctalBase = 8;
constexpr unsigned kByteMask = 0xFF;
constexpr char kSeparator = ':';
constexpr char kLineEnd[] = "\r\n";
constexpr char kFaceNameEnd[] = "\x05\n";
constexpr std::size_t kReadChunk = 4096;
constexpr char kNewFileSuffix[] = ".new";

// What the users of each number on line 2 can take, and the start-up default
// that replaces a value outside it (a hand-edited file must not crash them).
struct NumberRange {
  std::int32_t lowest;
  std::int32_t highest;
  std::int32_t fallback;
};
constexpr NumberRange kAnyNumber{INT32_MIN, INT32_MAX, 0};
constexpr NumberRange kNumberRanges[] = {
    {0, 800, 200},       // demo SNR, tenths of a dB
    {0, 100, 25},        // squelch threshold
    {0, 3, 0},           // display tab
    {100, 2200, 1000},   // receive frequency, Hz
    {100, 2200, 1000},   // transmit frequency, Hz
    {0, 2, 1},           // PSK mode: QPSK, BPSK, or Morse keying (set only here)
    {0, 4, 0},           // PTT port
    kAnyNumber,          // Spectrum centre
    {1, 10, 1},          // Spectrum zoom
    kAnyNumber,          // Waterfall centre
    {1, 10, 1},          // Waterfall zoom
    {clock_adjust::kMinimum, clock_adjust::kMaximum, 0},  // clock adjust, ppm
    {0, StationSettings::kMacroSets - 1, 0},              // current macro set
};

static_assert(std::size(kNumberRanges) == kNumberCount);

std::int32_t InRange(const NumberRange& range, std::int32_t value) {
  return value >= range.lowest && value <= range.highest ? value : range.fallback;
}

// Value of a digit in the given base, or -1.
int DigitValue(char c, std::uint32_t base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return (value >= 0 && static_cast<std::uint32_t>(value) < base) ? value : -1;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the settings bytes the way the C scanf family reads them with the
// formats of this file, without ever looking past the end of the buffer.
class SettingsScanner {
 public:
  explicit SettingsScanner(std::string_view bytes) : m_bytes(bytes) {}

  // White space in a format matches any run of white space, including none.
  void SkipWhiteSpace() {
    while (m_pos < m_bytes.size() && IsWhiteSpace(m_bytes[m_pos])) {
      ++m_pos;
    }
  }

  bool Literal(char c) {
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }

  // "%i": leading white space, optional sign, then 0x hex, 0 octal or decimal.
  bool Integer(std::int32_t& value) {
    SkipWhiteSpace();
    std::size_t pos = m_pos;
    bool negative = false;
    if (pos < m_bytes.size() && (m_bytes[pos] == '+' || m_bytes[pos] == '-')) {
      negative = m_bytes[pos] == '-';
      ++pos;
    }
    std::uint32_t base = kDecimalBase;
    if (pos < m_bytes.size() && m_bytes[pos] == '0') {
      base = kOctalBase;
      // "0x" counts as a prefix only when a hex digit follows; otherwise the
      // number is the lone 0, as strtol reads it.
      if (pos + 2 < m_bytes.size() && (m_bytes[pos + 1] == 'x' || m_bytes[pos + 1] == 'X') &&
          DigitValue(m_bytes[pos + 2], kHexBase) >= 0) {
        base = kHexBase;
        pos += 2;
      }
    }
    std::uint32_t magnitude = 0;  // wraps beyond 32 bits
    const std::size_t firstDigit = pos;
    while (pos < m_bytes.size()) {
      const int digit = DigitValue(m_bytes[pos], base);
      if (digit < 0) {
        break;
      }
      magnitude = magnitude * base + static_cast<std::uint32_t>(digit);
      ++pos;
    }
    if (pos == firstDigit) {
      return false;
    }
    m_pos = pos;
    value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
  }

  // Everything up to the next 0x05, which is consumed; false at end of data.
  // Only the first `limit` bytes are kept.
  bool TerminatedString(std::size_t limit, std::string_view& text) {
    const std::size_t end = m_bytes.find(kStringTerminator, m_pos);
    if (end == std::string_view::npos) {
      return false;
    }
    text = m_bytes.substr(m_pos, std::min(end - m_pos, limit));
    m_pos = end + 1;
    return true;
  }

 private:
  std::string_view m_bytes;
  std::size_t m_pos = 0;
};

// Reads `count` integers joined by ":" and the white space after them,
// storing each one as soon as it converts.
template <typename Store>
bool ReadNumberLine(SettingsScanner& scanner, int count, Store store) {
  for (int i = 0; i < count; ++i) {
    std::int32_t value = 0;
    if ((i > 0 && !scanner.Literal(kSeparator)) || !scanner.Integer(value)) {
      return false;
    }
    store(i, value);
  }
  scanner.SkipWhiteSpace();
  return true;
}

std::uint8_t LowByte(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & kByteMask);
}

bool ReadFont(SettingsScanner& scanner, FontRecord& font) {
  std::string_view face;
  if (!scanner.TerminatedString(kFaceNameLimit, face)) {
    return false;
  }
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, face.data(), face.size());
  scanner.SkipWhiteSpace();
  return ReadNumberLine(scanner, kFontNumberCount, [&font](int i, std::int32_t v) {
    switch (i) {
      case 0: font.lfWeight = v; break;
      case 1: font.lfHeight = v; break;
      case 2: font.lfOutPrecision = LowByte(v); break;
      case 3: font.lfClipPrecision = LowByte(v); break;
      case 4: font.lfQuality = LowByte(v); break;
      case 5: font.lfItalic = LowByte(v); break;
      case 6: font.lfUnderline = LowByte(v); break;
      case 7: font.lfStrikeOut = LowByte(v); break;
      case 8: font.lfCharSet = LowByte(v); break;
      default: font.lfPitchAndFamily = LowByte(v); break;
    }
  });
}

bool ReadString(SettingsScanner& scanner, std::string& target) {
  std::string_view text;
  if (!scanner.TerminatedString(kSettingsStringLimit, text)) {
    return false;
  }
  target.assign(text);
  return true;
}

void AppendNumbers(std::string& out, std::initializer_list<std::int32_t> values) {
  bool first = true;
  for (const std::int32_t value : values) {
    if (!first) {
      out += kSeparator;
    }
    out += std::to_string(value);
    first = false;
  }
}

std::int32_t AsNumber(std::uint32_t colour) {
  return static_cast<std::int32_t>(colour);
}

void AppendString(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c != kStringTerminator) {
      out += c;
    }
  }
  out += kStringTerminator;
}

void AppendFont(std::string& out, const FontRecord& font) {
  const char* const end = std::find(font.lfFaceName, font.lfFaceName + kFaceNameLimit, '\0');
  for (const char* p = font.lfFaceName; p != end; ++p) {
    if (*p != kStringTerminator) {
      out += *p;
    }
  }
  out += kFaceNameEnd;
  AppendNumbers(out, {font.lfWeight, font.lfHeight, font.lfOutPrecision, font.lfClipPrecision,
                      font.lfQuality, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                      font.lfCharSet, font.lfPitchAndFamily});
  out += kLineEnd;
}

// Windows refuses to replace a read-only file, Wine does not: the file's own
// flag decides on both.
bool IsReadOnlyFile(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace

bool ParseSettings(std::string_view bytes, StationSettings& s) {
  SettingsScanner scanner(bytes);

  int* const flags[kFlagCount] = {
      &s.mlDetector, &s.demoMode,         &s.afc,
      &s.slashZero,  &s.slowDisplay,      &s.net,
      &s.lowerSideband, &s.echoTransmitText, &s.noFrequencyToDxbase,
      &s.default599, &s.clearAfterLog};
  int* const numbers[kNumberCount] = {
      &s.demoSnr,            &s.squelchThreshold,   &s.displayTab,
      &s.receiveFrequency,   &s.transmitFrequency,  &s.pskMode,
      &s.pttPort,            &s.tabViews[0].centre, &s.tabViews[0].zoom,
      &s.tabViews[1].centre, &s.tabViews[1].zoom,   &s.clockAdjust,
      &s.currentMacroSet};
  std::uint32_t* const colours[kColourCount] = {
      &s.receiveBackground, &s.transmitBackground, &s.receiveColour,
      &s.transmitColour,    &s.sentColour};

  if (!ReadNumberLine(scanner, kFlagCount, [&](int i, std::int32_t v) { *flags[i] = v; }) ||
      !ReadNumberLine(scanner, kNumberCount,
                      [&](int i, std::int32_t v) { *numbers[i] = InRange(kNumberRanges[i], v); }) ||
      !ReadNumberLine(scanner, kColourCount, [&](int i, std::int32_t v) {
        *colours[i] = static_cast<std::uint32_t>(v);
      })) {
    return false;
  }

  for (FontRecord* font : {&s.receiveFont, &s.transmitFont, &s.sentFont}) {
    if (!ReadFont(scanner, *font)) {
      return false;
    }
  }

  for (int i = 0; i < StationSettings::kMacroCount; ++i) {
    if (!ReadString(scanner, s.macroTitles[i]) || !ReadString(scanner, s.macroTexts[i])) {
      return false;
    }
  }
  if (!ReadString(scanner, s.callSign) || !ReadString(scanner, s.engineViewMode)) {
    return false;
  }

  // Older files end here; the missing value means UTC.
  std::int32_t localTime = 0;
  s.localTime = scanner.Integer(localTime) ? localTime : 0;
  return true;
}

std::string SerialiseSettings(const StationSettings& s) {
  std::string out;
  AppendNumbers(out, {s.mlDetector, s.demoMode, s.afc, s.slashZero, s.slowDisplay, s.net,
                      s.lowerSideband, s.echoTransmitText, s.noFrequencyToDxbase, s.default599,
                      s.clearAfterLog});
  out += kLineEnd;
  AppendNumbers(out, {s.demoSnr, s.squelchThreshold, s.displayTab, s.receiveFrequency,
                      s.transmitFrequency, s.pskMode, s.pttPort, s.tabViews[0].centre,
                      s.tabViews[0].zoom, s.tabViews[1].centre, s.tabViews[1].zoom,
                      s.clockAdjust, s.currentMacroSet});
  out += kLineEnd;
  AppendNumbers(out, {AsNumber(s.receiveBackground), AsNumber(s.transmitBackground),
                      AsNumber(s.receiveColour), AsNumber(s.transmitColour),
                      AsNumber(s.sentColour)});
  out += kLineEnd;
  AppendFont(out, s.receiveFont);
  AppendFont(out, s.transmitFont);
  AppendFont(out, s.sentFont);
  for (int i = 0; i < StationSettings::kMacroCount; ++i) {
    AppendString(out, s.macroTitles[i]);
    AppendString(out, s.macroTexts[i]);
  }
  AppendString(out, s.callSign);
  AppendString(out, s.engineViewMode);
  out += std::to_string(s.localTime);
  out += kSeparator;
  out += kLineEnd;
  return out;
}

bool ReadSettingsFile(const std::string& fileName, StationSettings& settings) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  std::string bytes;
  char chunk[kReadChunk];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
  }
  const bool readFailed = std::ferror(file) != 0;
  std::fclose(file);
  return !readFailed && ParseSettings(bytes, settings);
}

bool WriteSettingsFile(const std::string& fileName, const StationSettings& settings) {
  if (IsReadOnlyFile(fileName)) {
    return false;
  }
  const std::string bytes = SerialiseSettings(settings);
  const std::string newName = fileName + kNewFileSuffix;
  std::FILE* file = std::fopen(newName.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  complete = std::fflush(file) == 0 && complete;
  complete = std::fclose(file) == 0 && complete;

  std::error_code error;
  if (complete) {
    std::filesystem::rename(newName, fileName, error);
  }
  if (!complete || error) {
    std::filesystem::remove(newName, error);
    return false;
  }
  return true;
}
