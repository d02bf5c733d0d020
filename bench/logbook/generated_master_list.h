#pragma once

// A generated check-partial master list in the MASTER.SCP form, for the
// check-partial benchmarks: comment lines, then unique calls of several
// shapes (a few portable), in a file under the temporary folder. About a
// third of the calls are also stations of the generated log.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generated_log.h"

namespace logbookbench {

class GeneratedMasterList {
 public:
  explicit GeneratedMasterList(int calls) {
    m_path = (std::filesystem::temp_directory_path() / ("korven-bench-master-" + std::to_string(calls) + ".scp"))
                 .string();
    static const char* const kPrefixes[] = {"K",  "W",  "N",  "AA", "KB", "WA", "VE", "VA", "DL", "DK",
                                            "G",  "M",  "F",  "EA", "I",  "IK", "JA", "JH", "UA", "RA",
                                            "SP", "OK", "OH", "SM", "LA", "PA", "ON", "HB9", "OE", "YU",
                                            "LU", "PY", "VK", "ZL", "ZS", "9A", "S5", "YO", "LZ", "EA8"};
    std::set<std::string> unique;
    std::uint32_t seed = 987654321;
    for (int station = 1; static_cast<int>(unique.size()) < calls / 3; station += 2)
      unique.insert(GeneratedLog::CallOf(station));
    while (static_cast<int>(unique.size()) < calls) {
      seed = seed * 1664525u + 1013904223u;
      std::string call = kPrefixes[(seed >> 4) % 40];
      call += static_cast<char>('0' + (seed >> 10) % 10);
      const int letters = 1 + static_cast<int>((seed >> 14) % 3);
      std::uint32_t bits = seed >> 16;
      for (int i = 0; i < letters; ++i) {
        call += static_cast<char>('A' + bits % 26);
        bits = bits / 26 + (seed & 0xFF);
      }
      if ((seed >> 28) == 0) call += "/P";
      unique.insert(call);
    }
    m_calls.assign(unique.begin(), unique.end());
    std::ofstream out(m_path, std::ios::binary);
    out << "# Generated master list\r\n!!Verified 2026-12-01\r\n";
    for (const std::string& call : m_calls) out << call << "\r\n";
    m_bytes = static_cast<std::int64_t>(out.tellp());
  }
  ~GeneratedMasterList() { std::remove(m_path.c_str()); }

  const std::string& Path() const { return m_path; }
  std::int64_t Bytes() const { return m_bytes; }
  const std::vector<std::string>& Calls() const { return m_calls; }

 private:
  std::string m_path;
  std::int64_t m_bytes = 0;
  std::vector<std::string> m_calls;
};

// What an operator types, a keystroke at a time: every prefix of a sample of
// calls from the list, from the log and of calls known nowhere.
inline std::vector<std::string> Keystrokes(const GeneratedMasterList& master, int samples) {
  std::vector<std::string> typed;
  const std::vector<std::string>& calls = master.Calls();
  for (int i = 0; i < samples; ++i) {
    std::string call;
    if (i % 3 == 0) {
      call = calls[(static_cast<std::size_t>(i) * 7919u) % calls.size()];
    } else if (i % 3 == 1) {
      call = GeneratedLog::CallOf(i * 131);
    } else {
      call = "ZZ" + std::to_string(i) + "QX";
    }
    for (std::size_t length = 1; length <= call.size(); ++length) typed.push_back(call.substr(0, length));
  }
  return typed;
}

}  // namespace logbookbench
