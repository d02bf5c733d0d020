/*
 * Keeps a sorted set of calls as one text with a line break on both sides of each call, plus the
 * offset where each begins. Build lays out both from a list and Insert changes both together;
 * CallAt, and through it the binary search, relies on their agreement.
 */
#include "logbook/known_calls.h"

#include <algorithm>

namespace logbook {

KnownCalls::KnownCalls(std::vector<std::string> calls) {
  Build(std::move(calls));
}

void KnownCalls::Build(std::vector<std::string> calls) {
  // A line break inside a call would look like the end of one, so such calls are dropped along
  // with empty ones.
  std::erase_if(calls, [](const std::string& call) {
    return call.empty() || call.find('\n') != std::string::npos;
  });
  std::sort(calls.begin(), calls.end());
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  std::size_t size = 1;
  for (const std::string& call : calls) size += call.size() + 1;
  m_text.clear();
  m_text.reserve(size);
  m_text += '\n';
  m_starts.clear();
  m_starts.reserve(calls.size());
  for (const std::string& call : calls) {
    m_starts.push_back(static_cast<std::uint32_t>(m_text.size()));
    m_text += call;
    m_text += '\n';
  }
}

std::string_view KnownCalls::CallAt(std::size_t index) const {
  const std::size_t begin = m_starts[index];
  // The end leaves out the line break. In "\nK1A\nW1AW\n" the starts are 1 and 5, so the calls are
  // [1, 4) and [5, 9).
  const std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] - 1 : m_text.size() - 1;
  return std::string_view(m_text).substr(begin, end - begin);
}

std::size_t KnownCalls::LowerBound(std::string_view call) const {
  std::size_t low = 0;
  std::size_t high = m_starts.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (CallAt(middle) < call) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

bool KnownCalls::Contains(std::string_view call) const {
  const std::size_t at = LowerBound(call);
  return at < m_starts.size() && CallAt(at) == call;
}

// Changes the text in place, so views of it taken earlier may no longer be valid; a
// ForEachContaining visitor must not insert into the same set.
void KnownCalls::Insert(std::string_view call) {
  if (call.empty() || call.find('\n') != std::string_view::npos) return;
  const std::size_t at = LowerBound(call);
  if (at < m_starts.size() && CallAt(at) == call) return;
  if (m_text.empty()) m_text = "\n";
  const std::size_t position = at < m_starts.size() ? m_starts[at] : m_text.size();
  m_text.insert(position, std::string(call) + '\n');
  m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(position));
  // Later calls move by the new call and its line break: "K2B" put at 5 moves a start from 5 to 9.
  for (std::size_t i = at + 1; i < m_starts.size(); ++i) m_starts[i] += static_cast<std::uint32_t>(call.size() + 1);
}

}  // namespace logbook
