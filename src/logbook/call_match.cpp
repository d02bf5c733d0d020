#include "logbook/call_match.h"

#include <vector>

namespace logbook {
namespace {

constexpr unsigned char kSlashedZero = 0xD8;
constexpr unsigned char kSmallSlashedZero = 0xF8;
constexpr std::string_view kPortableSuffixes[] = {"P", "M", "MM", "AM", "QRP", "QRPP", "A", "R"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Folded(std::string_view call) {
  std::string folded;
  folded.reserve(call.size());
  for (char c : call) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsBlank(c)) continue;
    if (byte == kSlashedZero || byte == kSmallSlashedZero) {
      folded += '0';
    } else if (c >= 'a' && c <= 'z') {
      folded += static_cast<char>(c - 'a' + 'A');
    } else {
      folded += c;
    }
  }
  return folded;
}

bool IsPortableSuffix(std::string_view part) {
  if (part.size() == 1 && IsDigit(part[0])) return true;
  for (std::string_view suffix : kPortableSuffixes)
    if (part == suffix) return true;
  return false;
}

std::size_t LettersAfterLastDigit(std::string_view part) {
  const std::size_t lastDigit = part.find_last_of("0123456789");
  return lastDigit == std::string_view::npos ? 0 : part.size() - lastDigit - 1;
}

// Whether `candidate` is more likely the home call than `best`.
bool MoreLikelyHome(std::string_view candidate, std::string_view best) {
  if (candidate.size() != best.size()) return candidate.size() > best.size();
  return LettersAfterLastDigit(candidate) > LettersAfterLastDigit(best);
}

}  // namespace

std::string StationKey(std::string_view call) {
  const std::string folded = Folded(call);
  std::vector<std::string_view> parts;
  std::string_view rest = folded;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (parts.empty()) return std::string();
  std::string_view best;
  for (std::string_view part : parts) {
    if (IsPortableSuffix(part)) continue;
    if (best.empty() || MoreLikelyHome(part, best)) best = part;
  }
  if (best.empty()) best = parts.front();  // nothing but suffixes
  return std::string(best);
}

bool SameStation(std::string_view first, std::string_view second) {
  const std::string key = StationKey(first);
  return !key.empty() && key == StationKey(second);
}

}  // namespace logbook
