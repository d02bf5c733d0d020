#pragma once

// Check partial: the known calls that match what is typed in the call
// field, from the master list and from the calls worked before. First up to
// 12 calls containing the typed text (the exact call, then calls worked
// before, then the rest, each group in alphabetical order; dupes marked
// "*"); then, once four characters are typed, a separating line and up to 6
// calls one character off the typed call (one changed, one missing or one
// extra), marked "?".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/known_calls.h"

namespace logbook {

inline constexpr std::size_t kPartialMinLength = 2;
inline constexpr std::size_t kOneOffMinLength = 4;
inline constexpr std::size_t kMaxPartialMatches = 12;
inline constexpr std::size_t kMaxOneOffMatches = 6;
inline constexpr char kDupeMark = '*';
inline constexpr char kOneOffMark = '?';
inline constexpr std::string_view kCheckPartialSeparator = "--------";

// One line of the list: what it shows and the call it gives the call field
// ("" for the separator).
struct CheckPartialLine {
  std::string text;
  std::string call;

  bool operator==(const CheckPartialLine&) const = default;
};

// The typed call as the lists hold calls: upper case, the slashed zero as
// the digit 0, blanks dropped.
std::string CheckPartialKey(std::string_view typed);

// The lines for `typed`. `isDupe` tells whether a call worked before is a
// dupe now; it is asked only for the calls shown.
std::vector<CheckPartialLine> CheckPartialLines(std::string_view typed, const KnownCalls& master,
                                                const KnownCalls& worked,
                                                const std::function<bool(std::string_view call)>& isDupe);

// The calls one character off `call` that either set holds, never `call`
// itself, in alphabetical order.
std::vector<std::string> OneOffCalls(std::string_view call, const KnownCalls& master, const KnownCalls& worked);

}  // namespace logbook
