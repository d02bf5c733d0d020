#pragma once

// The worked-before index: every contact of the journal, of the operator's
// second ADIF file and of this session, by station, and the flag it gives
// the call in the call field: a dupe on this band within 48 hours, or how
// often and when the station was worked before.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logbook/adif_journal.h"
#include "logbook/adif_reader.h"
#include "logbook/contest_serial.h"

namespace logbook {

// A contact this long ago or less, on the band in use, in RTTY or with no
// mode, is a dupe: the longest usual RTTY contest. A contact exactly this
// long ago still is one. Contacts in other modes count as worked.
inline constexpr std::int64_t kDupeWindowSeconds = 48 * 60 * 60;

// What the flag beside the call field shows.
struct WorkedBeforeFlag {
  std::string text;  // "", "DUPE 20m", "Worked 3x, last 2026-11-02 40m Mary" or "... 40m CW Mary"
  bool dupe = false;

  bool operator==(const WorkedBeforeFlag&) const = default;
};

// Seconds since 1970-01-01 00:00:00 UTC, and back.
std::int64_t UtcSeconds(const UtcTime& time);
UtcTime UtcTimeOf(std::int64_t seconds);

// The moment of an ADIF QSO_DATE ("20261102") and TIME_ON ("1405" or
// "140512"; empty is midnight), or nothing when either is not a valid one.
std::optional<std::int64_t> AdifMoment(std::string_view date, std::string_view time);

// One contact as the index counts it. A contact of the same station, band
// and minute as one already held is the same contact (a log exported from
// DXbase holds the journal's contacts too) and is counted once.
struct WorkedContact {
  std::string call;
  std::int64_t utcSeconds = 0;
  std::string band;  // "" when unknown
  std::string mode;  // "" when unknown
  std::string name;
  std::string contestId;  // ADIF CONTEST_ID; "" for none
};

// The band of an ADIF record: its BAND when that names a band ("20M" is
// "20m"), else the amateur band holding its FREQ in MHz, else "".
std::string AdifBand(std::string_view band, std::string_view megahertz);

class WorkedBeforeIndex {
 public:
  // One contact; left out when the call names no station, counted once.
  void Add(std::string_view call, std::int64_t utcSeconds, std::string_view band, std::string_view name,
           std::string_view mode = {}, std::string_view contestId = {});
  // The contact of one ADIF record (CALL, QSO_DATE, TIME_ON, BAND, FREQ,
  // MODE, NAME, CONTEST_ID); false when it has no call or no valid date and was left
  // out. A record whose TIME_ON is not a time is placed at the start of its day.
  bool AddRecord(std::span<const AdifFieldView> fields);

  // The flag for `call` while the frequency field holds `frequency`, at the
  // moment `nowUtcSeconds`, with the contacts of `session` (logged since,
  // and perhaps corrected) counted as well. Without a frequency in a band, a
  // recent RTTY contact on any band is a dupe. In `contest` (when it is one)
  // a dupe is a contact since its start instead of within the 48 hours, and
  // the contest's contacts are counted first: "Worked 2x in CQ-WPX-RTTY, 5x in all, last ...".
  WorkedBeforeFlag Look(std::string_view call, std::string_view frequency, std::int64_t nowUtcSeconds,
                        std::span<const WorkedContact> session = {}, const Contest* contest = nullptr) const;

  std::size_t Contacts() const { return m_contacts; }
  std::size_t Stations() const { return m_stations.size(); }
  // The key of every station in the index (see StationKey), in no set order.
  std::vector<std::string> StationKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_stations.size());
    for (const auto& station : m_stations) keys.push_back(station.first);
    return keys;
  }

 private:
  using BandId = std::uint8_t;  // 0: no band known
  struct BandMoment {
    BandId band;
    std::int64_t seconds;
  };
  struct ContestMoment {
    std::string contestId;  // in upper case
    std::int64_t seconds;
  };
  struct Station {
    std::uint32_t count = 0;
    BandId lastBand = 0;
    std::int64_t lastSeconds = 0;
    std::string lastMode;
    std::string lastName;
    std::vector<BandMoment> latestRttyByBand;  // the dupe rule's contacts
    std::vector<BandMoment> minutes;            // every contact, by band and minute
    std::vector<ContestMoment> contests;        // the contacts logged in a contest
    // False when the contact is one the station holds already.
    bool Take(BandId band, std::int64_t utcSeconds, std::string_view mode, std::string_view name,
              std::string_view contestId = {});
  };

  bool AddStation(std::string key, std::int64_t utcSeconds, std::string_view band, std::string_view name,
                  std::string_view mode, std::string_view contestId);
  BandId InternBand(std::string_view band);
  std::optional<BandId> FindBand(std::string_view band) const;

  std::unordered_map<std::string, Station> m_stations;
  std::vector<std::string> m_bands{std::string()};
  std::size_t m_contacts = 0;
};

}  // namespace logbook
