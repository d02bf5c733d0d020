// Plays arbitrary typing, pasting, deleting and dropping into each of the ten
// QSO fields, reshaping after every change as the field controls do. After
// every change the field's text passes its own rule, stays within its kept
// length and keeps every character it was given apart from case.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/field_rules.h"
#include "capture/recognisers.h"
#include "capture/state_codes.h"
#include "support/fuzz_input.h"
#include "support/property.h"

namespace {

using qso_field::FieldKind;

constexpr std::size_t kMostPasted = 80;

bool IsStateCode(std::string_view text) {
  for (const StateEntry& state : StateTable()) {
    if (state.code == text) return true;
  }
  return false;
}

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// Each character of `text` is the candidate's character at the same place,
// folded the way the field folds it: only a to z and A to Z change.
bool FoldedFrom(std::string_view text, std::string_view candidate, FieldKind kind) {
  if (text.size() > candidate.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char from = candidate[i];
    const char to = text[i];
    const bool upper = kind != FieldKind::kName || i == 0;
    char expected = from;
    if (upper && IsLower(from)) expected = static_cast<char>(from - 'a' + 'A');
    if (!upper && IsUpper(from)) expected = static_cast<char>(from - 'A' + 'a');
    if (to != expected) return false;
  }
  return true;
}

// The field's text passes its own rule: reshaping it again, as the operator
// typing on in the field would, changes nothing (an empty Grid or IOTA is
// rejected, which leaves it empty).
void CheckSettled(FieldKind kind, const std::string& text) {
  KORVEN_REQUIRE(text.size() <= qso_field::LimitsOf(kind).keptLength);
  KORVEN_REQUIRE(qso_field::LimitsOf(kind).keptLength <= static_cast<std::size_t>(qso_field::LimitsOf(kind).controlLimit));
  const auto again = qso_field::NormalisedText(kind, true, text.size(), text, text.size());
  KORVEN_REQUIRE(again.value_or(std::string()) == text);
  switch (kind) {
    case FieldKind::kName:
      if (!text.empty()) KORVEN_REQUIRE(!IsLower(text[0]));
      for (std::size_t i = 1; i < text.size(); ++i) KORVEN_REQUIRE(!IsUpper(text[i]));
      break;
    case FieldKind::kState:
      KORVEN_REQUIRE(text.size() <= 1 || IsStateCode(text));
      for (const char c : text) KORVEN_REQUIRE(!IsLower(c));
      break;
    case FieldKind::kGrid:
      KORVEN_REQUIRE(text.empty() || IsGridPrefix(text));
      for (const char c : text) KORVEN_REQUIRE(!IsLower(c));
      break;
    case FieldKind::kIota:
      KORVEN_REQUIRE(text.empty() || (IsIotaPrefix(text) && text.size() <= 5));
      for (const char c : text) KORVEN_REQUIRE(!IsLower(c));
      break;
    default:
      for (const char c : text) KORVEN_REQUIRE(!IsLower(c));
      break;
  }
}

// One field control: its text and its previous length.
struct Field {
  FieldKind kind;
  std::string text;
  std::size_t previousLength = 0;

  // The control's text after an edit, with the selection's end, reshaped.
  void Change(const std::string& current, std::size_t selectionEnd, bool focused) {
    const std::string candidate = qso_field::CandidateText(focused, previousLength, current, selectionEnd);
    if (focused) KORVEN_REQUIRE(candidate == current);
    if (!focused && current.size() > previousLength) {
      KORVEN_REQUIRE(candidate.size() <= current.size() - previousLength);
      KORVEN_REQUIRE(current.find(candidate) != std::string::npos);
    }
    const auto result = qso_field::NormalisedText(kind, focused, previousLength, current, selectionEnd);
    const bool mayReject = kind == FieldKind::kState || kind == FieldKind::kGrid || kind == FieldKind::kIota;
    KORVEN_REQUIRE(result.has_value() || mayReject);
    text = result.value_or(std::string());  // a rejected text empties the field
    previousLength = text.size();
    if (result && kind != FieldKind::kState && kind != FieldKind::kIota) {
      KORVEN_REQUIRE(FoldedFrom(text, candidate, kind));
      KORVEN_REQUIRE(text.size() == std::min(candidate.size(), qso_field::LimitsOf(kind).keptLength));
    }
    CheckSettled(kind, text);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  Field field{static_cast<FieldKind>(input.Byte() % qso_field::kFieldCount), {}, 0};
  CheckSettled(field.kind, field.text);

  while (!input.Empty()) {
    const std::uint8_t action = input.Byte() % 4;
    const std::size_t controlLimit = static_cast<std::size_t>(qso_field::LimitsOf(field.kind).controlLimit);
    std::size_t from = input.Below(field.text.size() + 1);
    std::size_t to = from + input.Below(field.text.size() - from + 1);
    std::string current = field.text;
    switch (action) {
      case 0: {  // typing one character at the caret, or over a selection
        std::string typed(1, static_cast<char>(input.Byte()));
        current.replace(from, to - from, typed);
        if (current.size() > controlLimit) break;  // the control refuses it
        field.Change(current, from + 1, true);
        break;
      }
      case 1: {  // pasting over the whole text, as the console's Paste does
        std::string pasted = input.Text(kMostPasted).substr(0, controlLimit);
        field.Change(pasted, pasted.size(), true);
        break;
      }
      case 2: {  // deleting a selection
        current.erase(from, to - from);
        field.Change(current, from, true);
        break;
      }
      default: {  // text dropped or inserted while another control has the focus
        const std::string dropped = input.Text(kMostPasted);
        const std::size_t oldLength = field.text.size();
        current.replace(from, to - from, dropped);
        if (current.size() > controlLimit) current.resize(controlLimit);
        const std::size_t selectionEnd = std::min(from + dropped.size(), current.size());
        field.Change(current, selectionEnd, false);
        if (to == from && !dropped.empty() && current.size() == oldLength + dropped.size()) {
          // A plain insertion: the dropped text alone decides the field's text.
          Field fresh{field.kind, {}, 0};
          fresh.Change(dropped, dropped.size(), false);
          KORVEN_REQUIRE(fresh.text == field.text);
        }
        break;
      }
    }
  }
  return 0;
}
