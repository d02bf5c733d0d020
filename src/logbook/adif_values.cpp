#include "logbook/adif_values.h"

#include <algorithm>
#include <array>

#include "capture/state_codes.h"
#include "logbook/adif_journal.h"
#include "logbook/amateur_bands.h"
#include "logbook/qso_record.h"

namespace logbook {
namespace {

constexpr char kUnfoldable = '?';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr unsigned char kFirstHigh = 0x80;

// Plain forms of the Windows-1252 characters 0x80..0xFF; "" where there is none.
constexpr std::array<const char*, 128> kHighFolds = {
    // 0x80
    "", "", ",", "f", "\"", "...", "", "", "^", "", "S", "<", "OE", "", "Z", "",
    // 0x90
    "", "'", "'", "\"", "\"", "", "-", "-", "~", "", "s", ">", "oe", "", "z", "Y",
    // 0xA0
    " ", "!", "", "", "", "", "|", "", "", "", "a", "\"", "", "-", "", "",
    // 0xB0
    "", "", "2", "3", "'", "u", "", ".", ",", "1", "o", "\"", "", "", "", "?",
    // 0xC0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // 0xD0
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    // 0xE0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // 0xF0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
};

constexpr std::string_view kIotaGroups[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
constexpr std::size_t kIotaNumberDigits = 3;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool InRange(char c, char low, char high) {
  const char upper = Upper(c);
  return upper >= low && upper <= high;
}

std::optional<AdifFrequency> InBand(std::string_view kilohertz) {
  const std::optional<std::uint64_t> hertz = HertzOfKilohertz(kilohertz);
  if (!hertz) return std::nullopt;
  const std::string band = BandOfHertz(*hertz);
  if (band.empty()) return std::nullopt;
  return AdifFrequency{*MegahertzOf(kilohertz), band};
}

// The text without surrounding blanks and with a decimal comma as a point.
std::string Normalised(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  std::string result(text.substr(first, last - first + 1));
  std::replace(result.begin(), result.end(), ',', '.');
  return result;
}

// "14.085" MHz as "14085" kHz: the point moves three places to the right.
std::string KilohertzOfMegahertz(std::string_view megahertz) {
  const std::size_t point = megahertz.find('.');
  if (point == std::string_view::npos) return std::string(megahertz) + "000";
  std::string whole(megahertz.substr(0, point));
  std::string fraction(megahertz.substr(point + 1));
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
  std::string kilohertz = whole + fraction.substr(0, 3);
  if (fraction.size() > 3) kilohertz += "." + fraction.substr(3);
  return kilohertz;
}

}  // namespace

std::string AsciiFolded(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstPrintable && byte <= kLastPrintable) {
      result += c;
    } else if (byte >= kFirstHigh && *kHighFolds[byte - kFirstHigh] != '\0') {
      result += kHighFolds[byte - kFirstHigh];
    } else {
      result += kUnfoldable;
    }
  }
  return result;
}

bool IsLocator(std::string_view text) {
  if (text.size() != 2 && text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool ok = i < 2 ? InRange(c, 'A', 'R') : i < 4 ? IsDigit(c) : i < 6 ? InRange(c, 'A', 'X') : IsDigit(c);
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> IotaReference(std::string_view text) {
  std::string compact(text);
  if (compact.size() == 6 && compact[2] == '-') compact.erase(2, 1);
  if (compact.size() != 2 + kIotaNumberDigits) return std::nullopt;
  const std::string group{Upper(compact[0]), Upper(compact[1])};
  if (std::find(std::begin(kIotaGroups), std::end(kIotaGroups), group) == std::end(kIotaGroups)) return std::nullopt;
  const std::string number = compact.substr(2);
  if (!std::all_of(number.begin(), number.end(), IsDigit)) return std::nullopt;
  return group + "-" + number;
}

bool IsKnownStateCode(std::string_view text) {
  for (const StateEntry& state : StateTable())
    if (state.code == text) return true;
  return false;
}

std::optional<AdifFrequency> FrequencyInBand(std::string_view typed) {
  const std::string text = WithDigitZeros(Normalised(typed));
  if (auto asKilohertz = InBand(text)) return asKilohertz;
  if (!MegahertzOf(text)) return std::nullopt;
  return InBand(KilohertzOfMegahertz(text));
}

}  // namespace logbook
