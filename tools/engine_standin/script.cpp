#include "script.h"

#include <limits>
#include <optional>
#include <string>

namespace standin {
namespace {

constexpr std::int64_t kMinValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxValue = std::numeric_limits<std::uint32_t>::max();
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
constexpr std::size_t kHexEscapeDigits = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// Takes the next blank-separated word off the front of `s`.
std::string_view NextWord(std::string_view& s) {
  s = SkipBlanks(s);
  std::size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return kHexBase;  // not a digit in any base used here
}

std::optional<std::int64_t> ParseNumber(std::string_view word, std::int64_t min, std::int64_t max) {
  bool negative = false;
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  int base = kDecimalBase;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = kHexBase;
    word.remove_prefix(2);
  }
  if (word.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : word) {
    const int digit = DigitValue(c);
    if (digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > max - min) return std::nullopt;  // far outside any range asked for
  }
  const std::int64_t number = negative ? -magnitude : magnitude;
  if (number < min || number > max) return std::nullopt;
  return number;
}

std::int32_t AsValue(std::int64_t number) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

// The characters of a "text" instruction with their escapes resolved.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        if (text.size() - (i + 1) < kHexEscapeDigits) return std::nullopt;
        const int high = DigitValue(text[i + 1]);
        const int low = DigitValue(text[i + 2]);
        if (high >= kHexBase || low >= kHexBase) return std::nullopt;
        out += static_cast<char>(high * kHexBase + low);
        i += kHexEscapeDigits;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Reads one instruction line into `steps`; false if it cannot be read.
bool ParseInstruction(std::string_view line, std::vector<ScriptStep>& steps) {
  const auto delay = ParseNumber(NextWord(line), 0, kMaxDelayMs);
  if (!delay) return false;
  const auto delayMs = static_cast<std::uint32_t>(*delay);
  const std::string_view verb = NextWord(line);

  if (verb == "text") {
    if (line.empty()) return false;
    line.remove_prefix(1);  // the one blank after the verb
    const auto characters = Unescape(line);
    if (!characters || characters->empty()) return false;
    std::uint32_t wait = delayMs;
    for (char c : *characters) {
      steps.push_back({wait, kCodeReceivedChar, static_cast<unsigned char>(c)});
      wait = 0;
    }
    return true;
  }

  std::uint32_t code = 0;
  if (verb == "char") {
    code = kCodeReceivedChar;
  } else if (verb == "tx") {
    code = kCodeTransmitState;
  } else if (verb == "freq") {
    code = kCodeFrequency;
  } else if (verb == "code") {
    const auto number = ParseNumber(NextWord(line), 0, kMaxValue);
    if (!number) return false;
    code = static_cast<std::uint32_t>(*number);
  } else {
    return false;
  }
  const auto value = ParseNumber(NextWord(line), kMinValue, kMaxValue);
  if (!value || !SkipBlanks(line).empty()) return false;
  steps.push_back({delayMs, code, AsValue(*value)});
  return true;
}

}  // namespace

Script ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = SkipBlanks(line);
    if (content.empty() || content.front() == '#') continue;
    if (!ParseInstruction(content, script.steps)) script.ignoredLines.push_back(lineNumber);
  }
  return script;
}

}  // namespace standin
