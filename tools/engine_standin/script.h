#pragma once
// The engine stand-in's script: timed reports it posts to the terminal.
//
// One instruction per line, "<delay ms> <verb> <arguments>"; the delay is counted
// from the previous instruction. Blank lines and lines starting with "#" are skipped.
//   <delay> text <characters>   each character as one received-character report (0x8003);
//                               the characters are everything after the one blank that
//                               follows "text"; escapes \r \n \t \\ and \xHH (two hex digits)
//   <delay> char <number>       one received-character report with this raw value (e.g. 0x130)
//   <delay> tx <number>         a transmit-state report (0x8004): 0 receive, 1 transmit
//   <delay> freq <number>       a frequency report in kHz (0x8013)
//   <delay> code <code> <value> any engine code with any value (e.g. 0x8001 0)
// Numbers are decimal or, with a "0x" prefix, hexadecimal, and may carry a sign.
// The characters of one "text" line follow each other without delay.
// A line that cannot be read is skipped and its number reported.

#include <cstdint>
#include <string_view>
#include <vector>

namespace standin {

// Report codes the engine posts to the terminal's window.
inline constexpr std::uint32_t kCodeReceivedChar = 0x8003;
inline constexpr std::uint32_t kCodeTransmitState = 0x8004;
inline constexpr std::uint32_t kCodeFrequency = 0x8013;

// The longest delay one instruction may ask for (what a Win32 timer accepts).
inline constexpr std::int64_t kMaxDelayMs = 0x7FFFFFFF;

struct ScriptStep {
  std::uint32_t delayMs = 0;  // wait after the previous step
  std::uint32_t code = 0;
  std::int32_t value = 0;

  bool operator==(const ScriptStep&) const = default;
};

struct Script {
  std::vector<ScriptStep> steps;
  std::vector<int> ignoredLines;  // numbers (from 1) of the lines that could not be read
};

Script ParseScript(std::string_view text);

}  // namespace standin
