#pragma once

// A set of call signs, held in alphabetical order in one block of text, so
// that every call containing a few typed characters is found with one
// search through the block, and a whole call with a binary search.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

class KnownCalls {
 public:
  KnownCalls() = default;
  // The calls given, sorted and each once; empty ones are left out.
  explicit KnownCalls(std::vector<std::string> calls);

  bool Contains(std::string_view call) const;
  // Calls `visit(call)` for each call holding `part`, in alphabetical order,
  // until it returns false. Nothing for an empty part.
  template <typename Visit>
  void ForEachContaining(std::string_view part, Visit visit) const;
  // Adds one call in its place.
  void Insert(std::string_view call);

  std::size_t Size() const { return m_starts.size(); }
  bool Empty() const { return m_starts.empty(); }
  // The heap bytes the set holds.
  std::size_t Bytes() const { return m_text.capacity() + m_starts.capacity() * sizeof(std::uint32_t); }

 private:
  std::string_view CallAt(std::size_t index) const;
  // The index of the first call not before `call`.
  std::size_t LowerBound(std::string_view call) const;
  void Build(std::vector<std::string> calls);

  std::string m_text;                  // "\nCALL1\nCALL2\n...\n", in order
  std::vector<std::uint32_t> m_starts;  // where each call begins in m_text
};

template <typename Visit>
void KnownCalls::ForEachContaining(std::string_view part, Visit visit) const {
  if (part.empty() || part.find('\n') != std::string_view::npos) return;
  const std::string_view text = m_text;
  std::size_t from = 0;
  for (;;) {
    const std::size_t found = text.find(part, from);
    if (found == std::string_view::npos) return;
    const std::size_t begin = text.rfind('\n', found) + 1;
    const std::size_t end = text.find('\n', found + part.size());
    if (!visit(text.substr(begin, end - begin))) return;
    from = end;
  }
}

}  // namespace logbook
