#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class StationSettings;

// The settings file "Settings.dat": positional, byte mode, CR LF line ends
// stored as they are.
//
//   1  11 flags joined by ":" then CR LF (ML detector, demo mode, AFC, slash
//      zero, slow display, net, lower sideband, echo transmit text, no
//      frequency to DXbase, default 599, clear after log)
//   2  13 numbers joined by ":" then CR LF (demo SNR, squelch threshold,
//      display tab, receive and transmit frequency, PSK mode, PTT port,
//      Spectrum centre and zoom, Waterfall centre and zoom, clock adjust,
//      current macro set)
//   3  5 colours joined by ":" then CR LF (receive and transmit background,
//      receive, transmit and sent-text colour)
//   4-6 receive, transmit and sent-text font: face name, 0x05, LF, then
//      weight:height:out precision:clip precision:quality:italic:underline:
//      strike-out:character set:pitch and family, then CR LF
//   7  96 strings: for each set and button the title, then the text
//   8  call sign   9  engine view mode   (every string ended by 0x05)
//  10  local time, ":" and CR LF
//
// Numbers are read like the C "%i" conversion: optional sign, decimal, hex
// with 0x, octal with a leading 0; values beyond 32 bits wrap. Where a line
// end stands after a number line or font record, any run of white space is
// skipped, so the first macro title loses leading blanks and line ends.
//
// Numbers of line 2 outside what their users take are read as their
// start-up defaults, the rest of the file kept: demo SNR 0..800, squelch
// 0..100, display tab 0..3, receive and transmit frequency 100..2200, PSK
// mode 0..1, PTT port 0..4, both zooms 1..10, clock adjust -5000..5000,
// macro set 0..3.
//
// Strings longer than kSettingsStringLimit bytes and face names longer than
// kFaceNameLimit bytes are cut to that length when read; the rest of the file
// is still read. The byte 0x05 cannot be stored inside a string: writing
// leaves it out.

inline constexpr char kSettingsFileName[] = "Settings.dat";
inline constexpr char kStringTerminator = '\x05';
inline constexpr std::size_t kSettingsStringLimit = 2047;
inline constexpr std::size_t kFaceNameLimit = 31;

// Fills `settings` from the bytes of a settings file as far as it gets;
// false when a line, font record or string is missing or does not convert.
// A file that ends after the engine view mode succeeds with local time 0.
bool ParseSettings(std::string_view bytes, StationSettings& settings);

// The bytes of the settings file for `settings`.
std::string SerialiseSettings(const StationSettings& settings);

// Reads the named file and parses it; false if it cannot be read or parsed.
bool ReadSettingsFile(const std::string& fileName, StationSettings& settings);

// Writes the file beside the named one under the name + ".new", and only when
// that is complete and closed replaces the named file with it. A read-only
// named file is not replaced. On failure the named file is left as it was and
// the partial new file is removed.
bool WriteSettingsFile(const std::string& fileName, const StationSettings& settings);
