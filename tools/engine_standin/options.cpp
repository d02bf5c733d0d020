#include "options.h"

#include <charconv>

namespace standin {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "<name> <ms>": the milliseconds, or false when the line is not that option.
bool Milliseconds(std::string_view line, std::string_view name, std::uint32_t& ms) {
  if (line.substr(0, name.size()) != name || line.size() <= name.size()) return false;
  const std::string_view rest = Trim(line.substr(name.size()));
  if (rest.size() == line.size() - name.size()) return false;  // no blank after the name
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end != rest.data() + rest.size()) return false;
  ms = value;
  return true;
}

}  // namespace

Options ParseOptions(std::string_view text) {
  Options options;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line == "ignore-close") {
      options.ignoreClose = true;
    } else if (line == "quiet") {
      options.repeatAnnouncement = options.statePosts = options.levelReports = false;
      options.transmitReports = options.echo = false;
    } else if (line == "announce-once") {
      options.repeatAnnouncement = false;
    } else if (line == "no-state-posts") {
      options.statePosts = false;
    } else if (line == "no-level-reports") {
      options.levelReports = false;
    } else if (line == "no-transmit-reports") {
      options.transmitReports = false;
    } else if (line == "no-echo") {
      options.echo = false;
    } else {
      Milliseconds(line, "close-delay", options.closeDelayMs) ||
          Milliseconds(line, "hang-on-close", options.hangOnCloseMs) ||
          Milliseconds(line, "remote-timeout", options.remoteTimeoutMs) ||
          Milliseconds(line, "character-ms", options.characterMs);
    }
  }
  return options;
}

}  // namespace standin
