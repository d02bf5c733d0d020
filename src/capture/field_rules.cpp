#include "capture/field_rules.h"

#include <algorithm>
#include <array>

#include "capture/recognisers.h"

namespace qso_field {
namespace {

constexpr std::size_t kDashedIotaLength = 6;

// Control limit and kept length of each field, in form order.
constexpr std::array<FieldLimits, kFieldCount> kLimits{{
    {50, 15},  // call
    {50, 15},  // name
    {50, 3},   // report sent
    {50, 3},   // report received
    {50, 11},  // frequency
    {25, 25},  // QTH
    {50, 2},   // state
    {6, 6},    // grid
    {6, 6},    // IOTA
    {50, 50},  // notes
    {10, 10},  // received contest exchange
}};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view WithoutTrailingWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> ReshapeState(std::string_view candidate) {
  if (candidate.empty()) return std::string();
  const std::string text(WithoutTrailingWhiteSpace(UpperCase(candidate)));
  if (const auto code = FindStateCode(text)) return std::string(*code);
  if (text.size() == 1) return text;  // the operator is typing a code
  if (text.empty()) return text;      // only white space: nothing left to keep
  return std::nullopt;
}

std::optional<std::string> ReshapeGrid(std::string_view candidate, bool focused) {
  const bool accepted = focused ? IsGridPrefix(candidate) : IsGridSquare(candidate);
  if (!accepted) return std::nullopt;
  return UpperCase(candidate);
}

std::optional<std::string> ReshapeIota(std::string_view candidate, bool focused) {
  const bool accepted = focused ? IsIotaPrefix(candidate) : IsIotaReference(candidate);
  if (!accepted) return std::nullopt;
  const std::string compact = candidate.size() == kDashedIotaLength ? CompactIota(candidate) : std::string(candidate);
  return UpperCase(compact);
}

}  // namespace

FieldLimits LimitsOf(FieldKind kind) {
  return kLimits[static_cast<std::size_t>(kind)];
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Upper);
  return result;
}

std::string NameCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Lower);
  if (!result.empty()) result[0] = Upper(result[0]);
  return result;
}

std::optional<std::string> Reshape(FieldKind kind, std::string_view candidate, bool focused) {
  switch (kind) {
    case FieldKind::kName:
      return NameCase(candidate);
    case FieldKind::kState:
      return ReshapeState(candidate);
    case FieldKind::kGrid:
      return ReshapeGrid(candidate, focused);
    case FieldKind::kIota:
      return ReshapeIota(candidate, focused);
    case FieldKind::kCall:
    case FieldKind::kRsts:
    case FieldKind::kRstr:
    case FieldKind::kFreq:
    case FieldKind::kQth:
    case FieldKind::kNotes:
    case FieldKind::kExch:
      break;
  }
  return UpperCase(candidate);
}

std::string CandidateText(bool focused, std::size_t previousLength, std::string_view current,
                          std::size_t selectionEnd) {
  if (focused || current.size() <= previousLength) return std::string(current);
  const std::size_t end = std::min(selectionEnd, current.size());
  const std::size_t inserted = current.size() - previousLength;
  const std::size_t begin = end > inserted ? end - inserted : 0;
  return std::string(current.substr(begin, end - begin));
}

std::optional<std::string> NormalisedText(FieldKind kind, bool focused, std::size_t previousLength,
                                          std::string_view current, std::size_t selectionEnd) {
  auto text = Reshape(kind, CandidateText(focused, previousLength, current, selectionEnd), focused);
  if (text && text->size() > LimitsOf(kind).keptLength) text->resize(LimitsOf(kind).keptLength);
  return text;
}

}  // namespace qso_field
