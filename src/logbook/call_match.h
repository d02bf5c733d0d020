#pragma once

// Which station a call sign names, so that calls are compared as stations
// are: "k1abc", "K1ABC/P", "EA8/K1ABC" and "K1ABC/QRP" are all K1ABC.

#include <string>
#include <string_view>

namespace logbook {

// The call's station key: letters a-z in upper case, the slashed zero (0xD8,
// and its small form 0xF8) as the digit 0, blanks dropped, and of the parts
// between slashes the home call only. Portable suffixes (P, M, MM, AM, QRP,
// QRPP, A, R, one digit) are left out; of the parts left, the longest is the
// home call, then the one with more letters after its last digit (W1AW over
// VK9X), then the first. Empty for a call with nothing but blanks and slashes.
std::string StationKey(std::string_view call);

// True when both calls name the same, non-empty station key.
bool SameStation(std::string_view first, std::string_view second);

}  // namespace logbook
