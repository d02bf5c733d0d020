// Feeds arbitrary bytes to the check-partial master list's reader. Beyond not
// crashing and not hanging, what it reads must hold: bytes fed in two pieces
// read the same as in one; there are no more calls than lines; every call is
// one of at most 15 capital letters, digits and slashes. The calls then make a list,
// and its lines for a typed text (each call's first characters, and the
// input's first bytes) come from the list, marked as the rules say, within
// the limits of 12 partial and 6 one-off matches.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/check_partial_list.h"
#include "logbook/check_partial_match.h"
#include "logbook/known_calls.h"
#include "support/property.h"

namespace {

std::vector<std::string> ReadInPieces(std::string_view bytes, std::size_t cut) {
  logbook::CheckPartialListReader reader;
  reader.Feed(bytes.substr(0, cut));
  reader.Feed(bytes.substr(cut));
  reader.Finish();
  return reader.TakeCalls();
}

void CheckLines(std::string_view typed, const logbook::KnownCalls& master, const logbook::KnownCalls& worked) {
  const std::vector<logbook::CheckPartialLine> lines =
      logbook::CheckPartialLines(typed, master, worked, [](std::string_view call) { return call.size() % 2 == 0; });
  const std::string key = logbook::CheckPartialKey(typed);
  std::size_t partial = 0;
  std::size_t oneOff = 0;
  std::size_t separators = 0;
  for (const logbook::CheckPartialLine& line : lines) {
    if (line.call.empty()) {
      KORVEN_REQUIRE(line.text == logbook::kCheckPartialSeparator);
      KORVEN_REQUIRE(partial > 0 && oneOff == 0);
      ++separators;
      continue;
    }
    KORVEN_REQUIRE(master.Contains(line.call) || worked.Contains(line.call));
    if (line.text[0] == logbook::kOneOffMark) {
      KORVEN_REQUIRE(line.text.substr(1) == line.call && line.call != key);
      ++oneOff;
    } else {
      KORVEN_REQUIRE(oneOff == 0);
      KORVEN_REQUIRE(line.call.find(key) != std::string::npos);
      KORVEN_REQUIRE(line.text == line.call || line.text == logbook::kDupeMark + line.call);
      ++partial;
    }
  }
  KORVEN_REQUIRE(separators <= 1);
  KORVEN_REQUIRE(partial <= logbook::kMaxPartialMatches && oneOff <= logbook::kMaxOneOffMatches);
  if (key.size() < logbook::kPartialMinLength) KORVEN_REQUIRE(lines.empty());
  if (key.size() < logbook::kOneOffMinLength) KORVEN_REQUIRE(oneOff == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> calls = ReadInPieces(bytes, 0);
  KORVEN_REQUIRE(ReadInPieces(bytes, size == 0 ? 0 : data[0] % (size + 1)) == calls);

  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  KORVEN_REQUIRE(calls.size() <= lines);
  for (const std::string& call : calls) {
    KORVEN_REQUIRE(!call.empty() && call.size() <= logbook::kMaxListedCallLength);
    for (const char c : call) KORVEN_REQUIRE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/');
  }

  // Half the calls as the master list, every third as worked before.
  std::vector<std::string> master;
  std::vector<std::string> worked;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (i % 2 == 0) master.push_back(calls[i]);
    if (i % 3 == 0) worked.push_back(calls[i]);
  }
  const logbook::KnownCalls masterCalls(master);
  const logbook::KnownCalls workedCalls(worked);
  for (const std::string& call : master) KORVEN_REQUIRE(masterCalls.Contains(call));
  for (std::size_t i = 0; i < calls.size() && i < 8; ++i) {
    for (std::size_t length = 1; length <= calls[i].size(); ++length)
      CheckLines(std::string_view(calls[i]).substr(0, length), masterCalls, workedCalls);
  }
  CheckLines(bytes.substr(0, 16), masterCalls, workedCalls);
  return 0;
}
