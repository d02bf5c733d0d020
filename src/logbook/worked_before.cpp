#include "logbook/worked_before.h"

#include <algorithm>
#include <cstdio>

#include "logbook/amateur_bands.h"
#include "logbook/call_match.h"
#include "logbook/qso_record.h"

namespace logbook {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kEarliestYear = 1900;
constexpr int kLatestYear = 9999;
constexpr std::size_t kDateDigits = 8;
constexpr std::size_t kShortTimeDigits = 4;
constexpr std::size_t kLongTimeDigits = 6;
constexpr std::size_t kMaxMegahertzDigits = 6;  // up to 999999 MHz
constexpr std::size_t kHertzDigits = 6;         // after the point of MHz
constexpr std::size_t kMaxBandIds = 256;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::optional<int> Number(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

std::string DateText(std::int64_t seconds) {
  const UtcTime date = UtcTimeOf(seconds);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// "20m", "70cm", "1.25m", "6mm", "submm": the shape of an ADIF band name.
bool IsBandName(std::string_view band) {
  if (band == "submm") return true;
  std::size_t unit = band.size();
  if (band.ends_with("cm") || band.ends_with("mm")) {
    unit -= 2;
  } else if (band.ends_with('m')) {
    unit -= 1;
  } else {
    return false;
  }
  const std::string_view number = band.substr(0, unit);
  if (number.empty() || !IsDigit(number.front()) || !IsDigit(number.back())) return false;
  bool point = false;
  for (char c : number) {
    if (c == '.' && !point) {
      point = true;
    } else if (!IsDigit(c)) {
      return false;
    }
  }
  return true;
}

// A frequency in MHz ("14.085", also "14,085") in Hz.
std::optional<std::uint64_t> HertzOfMegahertz(std::string_view text) {
  text = Trimmed(text);
  const std::size_t point = text.find_first_of(".,");
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (whole.size() > kMaxMegahertzDigits) return std::nullopt;
  std::uint64_t hertz = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
  }
  for (std::size_t i = 0; i < kHertzDigits; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (!IsDigit(c)) return std::nullopt;
    hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
  }
  for (std::size_t i = kHertzDigits; i < fraction.size(); ++i)
    if (!IsDigit(fraction[i])) return std::nullopt;
  return hertz;
}

constexpr std::int64_t kSecondsPerMinuteWide = 60;

// The start of the minute holding a moment: contacts are matched to the minute.
std::int64_t MinuteOf(std::int64_t seconds) {
  const std::int64_t within = seconds % kSecondsPerMinuteWide;
  return seconds - (within < 0 ? within + kSecondsPerMinuteWide : within);
}

// RTTY contacts, and contacts whose mode nobody wrote down, are the dupe rule's.
bool IsRttyOrUnknown(std::string_view mode) {
  const std::string upper = UpperCase(Trimmed(mode));
  return upper.empty() || upper == kMode;
}

// The mode as the flag names it: nothing for RTTY or none.
std::string ShownMode(std::string_view mode) {
  if (IsRttyOrUnknown(mode)) return std::string();
  std::string shown;
  for (char c : UpperCase(Trimmed(mode)))
    if (static_cast<unsigned char>(c) > ' ') shown += c;
  return shown;
}

// A name as one line: control characters out, blanks trimmed.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= ' ') shown += c;
  return std::string(Trimmed(shown));
}

}  // namespace

std::int64_t UtcSeconds(const UtcTime& time) {
  return DaysFromCivil(time.year, time.month, time.day) * kSecondsPerDay +
         (static_cast<std::int64_t>(time.hour) * kMinutesPerHour + time.minute) * kSecondsPerMinute + time.second;
}

UtcTime UtcTimeOf(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t inDay = seconds % kSecondsPerDay;
  if (inDay < 0) {
    --days;
    inDay += kSecondsPerDay;
  }
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  UtcTime time;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(inDay / 3600);
  time.minute = static_cast<int>(inDay / 60 % 60);
  time.second = static_cast<int>(inDay % 60);
  return time;
}

std::optional<std::int64_t> AdifMoment(std::string_view date, std::string_view time) {
  date = Trimmed(date);
  time = Trimmed(time);
  if (date.size() != kDateDigits) return std::nullopt;
  const auto year = Number(date.substr(0, 4));
  const auto month = Number(date.substr(4, 2));
  const auto day = Number(date.substr(6, 2));
  if (!year || !month || !day || *year < kEarliestYear || *year > kLatestYear || *month < 1 || *month > 12 ||
      *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  UtcTime moment{*year, *month, *day, 0, 0, 0};
  if (!time.empty()) {
    if (time.size() != kShortTimeDigits && time.size() != kLongTimeDigits) return std::nullopt;
    const auto hour = Number(time.substr(0, 2));
    const auto minute = Number(time.substr(2, 2));
    const auto second = time.size() == kLongTimeDigits ? Number(time.substr(4, 2)) : std::optional<int>(0);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    moment.hour = *hour;
    moment.minute = *minute;
    moment.second = *second;
  }
  return UtcSeconds(moment);
}

std::string AdifBand(std::string_view band, std::string_view megahertz) {
  const std::string lower = LowerCase(Trimmed(band));
  if (IsBandName(lower)) return lower;
  if (const auto hertz = HertzOfMegahertz(megahertz)) return BandOfHertz(*hertz);
  return std::string();
}

WorkedBeforeIndex::BandId WorkedBeforeIndex::InternBand(std::string_view band) {
  if (band.empty()) return 0;
  if (const auto id = FindBand(band)) return *id;
  if (m_bands.size() >= kMaxBandIds) return 0;
  m_bands.emplace_back(band);
  return static_cast<BandId>(m_bands.size() - 1);
}

std::optional<WorkedBeforeIndex::BandId> WorkedBeforeIndex::FindBand(std::string_view band) const {
  if (band.empty()) return std::nullopt;
  for (std::size_t id = 1; id < m_bands.size(); ++id)
    if (m_bands[id] == band) return static_cast<BandId>(id);
  return std::nullopt;
}

void WorkedBeforeIndex::Add(std::string_view call, std::int64_t utcSeconds, std::string_view band,
                            std::string_view name, std::string_view mode, std::string_view contestId) {
  AddStation(StationKey(call), utcSeconds, band, name, mode, contestId);
}

bool WorkedBeforeIndex::Station::Take(BandId band, std::int64_t utcSeconds, std::string_view mode,
                                      std::string_view name, std::string_view contestId) {
  const std::int64_t minute = MinuteOf(utcSeconds);
  for (const BandMoment& held : minutes)
    if (held.band == band && held.seconds == minute) return false;
  minutes.push_back({band, minute});
  const std::string contest = UpperCase(Trimmed(contestId));
  if (!contest.empty()) contests.push_back({contest, utcSeconds});
  if (count == 0 || utcSeconds >= lastSeconds) {
    lastSeconds = utcSeconds;
    lastBand = band;
    lastMode = ShownMode(mode);
    lastName = ShownName(name);
  }
  ++count;
  if (!IsRttyOrUnknown(mode)) return true;
  for (BandMoment& latest : latestRttyByBand) {
    if (latest.band != band) continue;
    latest.seconds = std::max(latest.seconds, utcSeconds);
    return true;
  }
  latestRttyByBand.push_back({band, utcSeconds});
  return true;
}

bool WorkedBeforeIndex::AddStation(std::string key, std::int64_t utcSeconds, std::string_view band,
                                   std::string_view name, std::string_view mode, std::string_view contestId) {
  if (key.empty()) return false;
  const BandId bandId = InternBand(band);
  if (!m_stations[std::move(key)].Take(bandId, utcSeconds, mode, name, contestId)) return false;
  ++m_contacts;
  return true;
}

bool WorkedBeforeIndex::AddRecord(std::span<const AdifFieldView> fields) {
  std::string_view call, date, time, band, frequency, name, mode, contestId;
  for (const AdifFieldView& field : fields) {
    if (field.name == "CALL") call = field.value;
    else if (field.name == "QSO_DATE") date = field.value;
    else if (field.name == "TIME_ON") time = field.value;
    else if (field.name == "BAND") band = field.value;
    else if (field.name == "FREQ") frequency = field.value;
    else if (field.name == "NAME") name = field.value;
    else if (field.name == "MODE") mode = field.value;
    else if (field.name == "CONTEST_ID") contestId = field.value;
  }
  std::optional<std::int64_t> moment = AdifMoment(date, time);
  if (!moment) moment = AdifMoment(date, std::string_view());
  std::string key = StationKey(call);
  if (!moment || key.empty()) return false;
  AddStation(std::move(key), *moment, AdifBand(band, frequency), name, mode, contestId);
  return true;
}

WorkedBeforeFlag WorkedBeforeIndex::Look(std::string_view call, std::string_view frequency,
                                         std::int64_t nowUtcSeconds, std::span<const WorkedContact> session,
                                         const Contest* contest) const {
  const std::string key = StationKey(call);
  if (key.empty()) return {};
  const auto found = m_stations.find(key);
  // The session's contacts join a copy of the station: the index stays as loaded.
  Station station = found == m_stations.end() ? Station() : found->second;
  std::vector<std::string> bands = m_bands;
  for (const WorkedContact& contact : session) {
    if (StationKey(contact.call) != key) continue;
    BandId band = 0;
    if (!contact.band.empty()) {
      const auto known = std::find(bands.begin(), bands.end(), contact.band);
      const std::size_t id = static_cast<std::size_t>(known - bands.begin());
      if (known == bands.end() && bands.size() < kMaxBandIds) bands.push_back(contact.band);
      band = id < bands.size() ? static_cast<BandId>(id) : 0;
    }
    station.Take(band, contact.utcSeconds, contact.mode, contact.name, contact.contestId);
  }
  if (station.count == 0) return {};

  const bool inContest = contest && contest->Active();
  const std::int64_t recent = inContest ? contest->startUtcSeconds : nowUtcSeconds - kDupeWindowSeconds;
  const std::string bandInUse = BandOf(frequency);
  std::optional<BandId> dupeBand;
  std::int64_t latestDupe = 0;
  for (const BandMoment& latest : station.latestRttyByBand) {
    if (latest.seconds < recent) continue;
    if (!bandInUse.empty() && bands[latest.band] != bandInUse) continue;
    if (!dupeBand || latest.seconds > latestDupe) {
      dupeBand = latest.band;
      latestDupe = latest.seconds;
    }
  }
  if (dupeBand) {
    const std::string& band = bands[*dupeBand];
    return {band.empty() ? "DUPE" : "DUPE " + band, true};
  }
  // The contest's own contacts come first.
  std::uint32_t inThisContest = 0;
  const std::string contestName = inContest ? UpperCase(Trimmed(contest->name)) : std::string();
  for (const ContestMoment& held : station.contests)
    if (inContest && held.contestId == contestName && held.seconds >= contest->startUtcSeconds) ++inThisContest;
  std::string text = "Worked ";
  if (inThisContest > 0) text += std::to_string(inThisContest) + "x in " + contestName + ", ";
  text += std::to_string(station.count) + (inThisContest > 0 ? "x in all" : "x") + ", last " +
          DateText(station.lastSeconds);
  if (station.lastBand != 0) text += " " + bands[station.lastBand];
  if (!station.lastMode.empty()) text += " " + station.lastMode;
  if (!station.lastName.empty()) text += " " + station.lastName;
  return {text, false};
}

}  // namespace logbook
