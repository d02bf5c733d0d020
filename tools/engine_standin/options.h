#pragma once
// The engine stand-in's options, read from "mmtty-standin-options.txt" in its
// current directory at start and again each time it is asked to close (so a
// test can lift the misbehaviour ones before cleaning up).
//
// Without options the stand-in behaves as MMTTY does. One option per line;
// blank lines, lines starting with "#" and unknown lines are skipped.
// The quiet engine, for tests that need one:
//   quiet                 all five below
//   announce-once         one announcement, never repeated; no self-close
//   no-state-posts        code 0 neither raises the terminal nor brings its state
//   no-level-reports      no squelch and level reports (0x800B)
//   no-transmit-reports   no transmit-state reports (0x8004) when code 3 or a stop
//                         switches the transmitter
//   no-echo               the characters sent do not come back (0x8003)
// Times:
//   remote-timeout <ms>   unanswered this long, it closes itself (default 15000)
//   character-ms <ms>     one character's time on the air (default 165: 45.45 baud)
// A misbehaving engine:
//   ignore-close          WM_CLOSE is logged as "close ignored" and has no effect
//   close-delay <ms>      the window goes only <ms> after WM_CLOSE (it keeps pumping messages)
//   hang-on-close <ms>    WM_CLOSE stops the stand-in from pumping messages for <ms>
//                         (cut short once the option is lifted), then it closes

#include <cstdint>
#include <string_view>

namespace standin {

inline constexpr char kOptionsFile[] = "mmtty-standin-options.txt";
inline constexpr std::uint32_t kDefaultRemoteTimeoutMs = 15000;
inline constexpr std::uint32_t kDefaultCharacterMs = 165;  // 7.5 bits at 45.45 baud

struct Options {
  bool repeatAnnouncement = true;
  bool statePosts = true;
  bool levelReports = true;
  bool transmitReports = true;
  bool echo = true;
  std::uint32_t remoteTimeoutMs = kDefaultRemoteTimeoutMs;
  std::uint32_t characterMs = kDefaultCharacterMs;
  bool ignoreClose = false;
  std::uint32_t closeDelayMs = 0;
  std::uint32_t hangOnCloseMs = 0;

  bool operator==(const Options&) const = default;
};

Options ParseOptions(std::string_view text);

}  // namespace standin
