#include "logbook/known_calls.h"

#include <algorithm>

namespace logbook {

KnownCalls::KnownCalls(std::vector<std::string> calls) {
  Build(std::move(calls));
}

void KnownCalls::Build(std::vector<std::string> calls) {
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
  const std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] - 1 : m_text.size() - 1;
  return std::string_view(m_text).substr(begin, end - begin);
}

bool KnownCalls::Contains(std::string_view call) const {
  std::size_t low = 0;
  std::size_t high = m_starts.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::string_view there = CallAt(middle);
    if (there == call) return true;
    if (there < call) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return false;
}

void KnownCalls::Insert(std::string_view call) {
  if (call.empty() || Contains(call)) return;
  std::vector<std::string> calls;
  calls.reserve(m_starts.size() + 1);
  for (std::size_t i = 0; i < m_starts.size(); ++i) calls.emplace_back(CallAt(i));
  calls.emplace_back(call);
  Build(std::move(calls));
}

}  // namespace logbook
