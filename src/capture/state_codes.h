#pragma once

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::size_t kStateCount = 50;
inline constexpr std::size_t kMaxStateNames = 3;

// One US state: its two-letter code and the upper-case names that stand for
// it. Each name matches as a prefix of a text; unused name slots are empty.
struct StateEntry {
  std::string_view code;
  std::array<std::string_view, kMaxStateNames> names;
};

// The states in the order they are tried. CT stands before CO so that CONN
// is not taken for Colorado, and MO before MS so that MISSOURI is not taken
// for Mississippi.
const std::array<StateEntry, kStateCount>& StateTable();
