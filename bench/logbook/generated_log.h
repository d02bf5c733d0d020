#pragma once

// A generated contest-like log for the worked-before benchmarks: about one
// station in three worked again on other bands, calls of several shapes,
// journal records as KORVEN writes them, in a file under the temporary folder.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// GCC 12 warns wrongly on string concatenation here (its bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace logbookbench {

class GeneratedLog {
 public:
  explicit GeneratedLog(int contacts) {
    m_path = (std::filesystem::temp_directory_path() / ("korven-bench-" + std::to_string(contacts) + ".adi")).string();
    std::ofstream out(m_path, std::ios::binary);
    out << "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>KORVEN <EOH>\r\n";
    std::uint32_t seed = 12345;
    const int stations = contacts * 2 / 3 + 1;
    for (int i = 0; i < contacts; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const int station = static_cast<int>(seed % static_cast<std::uint32_t>(stations));
      const char* band = kBands[(seed >> 8) % 6];
      const char* mhz = kMegahertz[(seed >> 8) % 6];
      const int day = 1 + static_cast<int>((seed >> 12) % 28);
      m_lastCall = CallOf(station);
      out << Field("QSO_DATE", "202610" + TwoDigits(day)) << Field("TIME_ON", "1205" + TwoDigits(i % 60))
          << Field("CALL", m_lastCall) << Field("RST_RCVD", "599") << Field("RST_SENT", "599")
          << Field("FREQ", mhz) << Field("BAND", band) << Field("MODE", "RTTY") << Field("NAME", "Operator")
          << Field("QTH", "Newington") << Field("STATE", "CT") << Field("GRIDSQUARE", "FN31")
          << Field("COMMENT", "CQ WW RTTY") << "<EOR>\r\n";
    }
    m_bytes = static_cast<std::int64_t>(out.tellp());
  }
  ~GeneratedLog() { std::remove(m_path.c_str()); }

  const std::string& Path() const { return m_path; }
  std::int64_t Bytes() const { return m_bytes; }
  const std::string& LastCall() const { return m_lastCall; }

  static std::string CallOf(int station) {
    static const char* const kPrefixes[] = {"K", "W", "N", "DL", "G", "JA", "VE", "EA8", "UA9", "PY"};
    std::string call = kPrefixes[station % 10];
    call += static_cast<char>('0' + station / 10 % 10);
    int rest = station / 100;
    do {
      call += static_cast<char>('A' + rest % 26);
      rest /= 26;
    } while (rest > 0);
    return call;
  }

 private:
  static constexpr const char* kBands[] = {"80m", "40m", "20m", "15m", "10m", "160m"};
  static constexpr const char* kMegahertz[] = {"3.585", "7.035", "14.085", "21.085", "28.085", "1.838"};

  static std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
  }
  static std::string Field(const char* name, const std::string& value) {
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value + " ";
  }

  std::string m_path;
  std::int64_t m_bytes = 0;
  std::string m_lastCall;
};

}  // namespace logbookbench
