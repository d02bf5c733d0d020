/*
 * Turns typed text into list lines by searching two sets of calls, those worked before and the
 * master list. CheckPartialLines normalizes the text first, gathers the calls containing it, then
 * asks OneOffCalls for near misses and drops those already shown. Nothing is kept from one request
 * to the next, and both sets are only read.
 */
#include "logbook/check_partial_match.h"

#include <algorithm>

namespace logbook {
namespace {

constexpr unsigned char kSlashedZero = 0xD8;
constexpr unsigned char kSmallSlashedZero = 0xF8;
// The characters of call signs: what a changed or an extra character may be.
constexpr std::string_view kCallCharacters = "/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool Known(std::string_view call, const KnownCalls& master, const KnownCalls& worked) {
  return worked.Contains(call) || master.Contains(call);
}

bool Listed(const std::vector<std::string>& calls, std::string_view call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Calls worked before first, each group in alphabetical order.
void SortWorkedFirst(std::vector<std::string>& calls, const KnownCalls& worked) {
  // Needs the calls in alphabetical order already, as OneOffCalls returns them: the stable sort
  // moves the worked ones ahead and keeps the order inside each group.
  std::stable_sort(calls.begin(), calls.end(), [&worked](const std::string& first, const std::string& second) {
    return worked.Contains(first) && !worked.Contains(second);
  });
}

}  // namespace

std::string CheckPartialKey(std::string_view typed) {
  std::string key;
  key.reserve(typed.size());
  for (const char c : typed) {
    // Where char is signed, 0xD8 is -40 and the blank test below would drop it; as an unsigned
    // byte it is 216 and reaches the slashed-zero test.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ') continue;
    if (byte == kSlashedZero || byte == kSmallSlashedZero) {
      key += '0';
    } else if (c >= 'a' && c <= 'z') {
      key += static_cast<char>(c - 'a' + 'A');
    } else {
      key += c;
    }
  }
  return key;
}

// Builds every variant and looks it up instead of comparing with each call held. Five typed call
// characters give 5 shorter, 180 changed and 222 longer variants, 407 in all, however large the
// sets are.
std::vector<std::string> OneOffCalls(std::string_view call, const KnownCalls& master, const KnownCalls& worked) {
  std::vector<std::string> found;
  const std::string original(call);
  auto consider = [&](const std::string& variant) {
    if (variant != original && !variant.empty() && Known(variant, master, worked)) found.push_back(variant);
  };
  std::string variant;
  for (std::size_t at = 0; at < call.size(); ++at) {
    variant = original;
    variant.erase(at, 1);
    consider(variant);  // one missing
    for (const char c : kCallCharacters) {
      if (c == original[at]) continue;
      variant = original;
      variant[at] = c;
      consider(variant);  // one changed
    }
  }
  // Runs to call.size() inclusive, so that a character can also be added after the last one.
  for (std::size_t at = 0; at <= call.size(); ++at) {
    for (const char c : kCallCharacters) {
      variant = original;
      variant.insert(at, 1, c);
      consider(variant);  // one extra
    }
  }
  // One call can be reached in several ways: taking either A out of "AA1B" gives "A1B". Sorting
  // brings such repeats together for unique.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<CheckPartialLine> CheckPartialLines(std::string_view typed, const KnownCalls& master,
                                                const KnownCalls& worked,
                                                const std::function<bool(std::string_view call)>& isDupe) {
  const std::string key = CheckPartialKey(typed);
  std::vector<CheckPartialLine> lines;
  if (key.size() < kPartialMinLength) return lines;

  // The partial matches: the exact call, then the calls worked before, then
  // the rest. Each set visits its calls in alphabetical order, so no more than
  // the limit is ever collected.
  std::vector<std::string> partial;
  if (Known(key, master, worked)) partial.push_back(key);
  worked.ForEachContaining(key, [&](std::string_view call) {
    if (partial.size() >= kMaxPartialMatches) return false;
    if (call != key) partial.emplace_back(call);
    return true;
  });
  master.ForEachContaining(key, [&](std::string_view call) {
    if (partial.size() >= kMaxPartialMatches) return false;
    // Worked calls were already offered by the pass above, so they are skipped here to be listed
    // once.
    if (call != key && !worked.Contains(call)) partial.emplace_back(call);
    return true;
  });
  for (const std::string& call : partial) {
    const bool dupe = worked.Contains(call) && isDupe && isDupe(call);
    lines.push_back({dupe ? kDupeMark + call : call, call});
  }

  if (key.size() < kOneOffMinLength) return lines;
  std::vector<std::string> oneOff = OneOffCalls(key, master, worked);
  // A call with an extra character at either end contains the key, as "K1ABC" does "K1AB", so it
  // may be shown above already. One that the partial limit left out can still appear here.
  std::erase_if(oneOff, [&partial](const std::string& call) { return Listed(partial, call); });
  SortWorkedFirst(oneOff, worked);
  // Cut only after the sort, so that the limit drops calls not worked before first.
  if (oneOff.size() > kMaxOneOffMatches) oneOff.resize(kMaxOneOffMatches);
  if (!oneOff.empty() && !lines.empty()) lines.push_back({std::string(kCheckPartialSeparator), std::string()});
  for (const std::string& call : oneOff) lines.push_back({kOneOffMark + call, call});
  return lines;
}

}  // namespace logbook
