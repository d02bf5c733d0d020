#pragma once
// The engine stand-in's misbehaviour options, read from "mmtty-standin-options.txt"
// in its current directory each time it is asked to close (so a test can lift
// them again before cleaning up).
//
// One option per line; blank lines, lines starting with "#" and unknown lines are skipped:
//   ignore-close          WM_CLOSE is logged as "close ignored" and has no effect
//   close-delay <ms>      the window goes only <ms> after WM_CLOSE (it keeps pumping messages)
//   hang-on-close <ms>    WM_CLOSE stops the stand-in from pumping messages for <ms>
//                         (cut short once the option is lifted), then it closes

#include <cstdint>
#include <string_view>

namespace standin {

inline constexpr char kOptionsFile[] = "mmtty-standin-options.txt";

struct Options {
  bool ignoreClose = false;
  std::uint32_t closeDelayMs = 0;
  std::uint32_t hangOnCloseMs = 0;

  bool operator==(const Options&) const = default;
};

Options ParseOptions(std::string_view text);

}  // namespace standin
