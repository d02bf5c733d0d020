#pragma once

// How the eleven QSO fields reshape their text: pure functions over the field's
// previous text length, its current text and selection, so the rules can be
// tested without a window. Texts are single-byte Windows-1252; case folding
// touches only the letters a to z, so the slashed zero (0xD8) never changes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qso_field {

// The fields in the order of the console form.
enum class FieldKind { kCall, kName, kRsts, kRstr, kFreq, kQth, kState, kGrid, kIota, kNotes, kExch };
inline constexpr int kFieldCount = 11;

struct FieldLimits {
  int controlLimit;        // the most characters the control accepts
  std::size_t keptLength;  // the most characters the field keeps after reshaping
};
FieldLimits LimitsOf(FieldKind kind);

std::string UpperCase(std::string_view text);
// Lower case with the first character in upper case; empty stays empty.
std::string NameCase(std::string_view text);

// The reshaped candidate, or nothing when the field rejects it (State, Grid
// and IOTA only). `focused` tells whether the field has the keyboard focus,
// that is whether the operator is still typing.
std::optional<std::string> Reshape(FieldKind kind, std::string_view candidate, bool focused);

// The text that the reshaping works on. With the focus: the whole text.
// Without it: only the run just inserted before the selection end, which
// then replaces the field's whole previous content. When the text did not
// grow (something was deleted, or a selection was replaced by as many
// characters), no run can be told apart and the whole text is taken.
std::string CandidateText(bool focused, std::size_t previousLength, std::string_view current,
                          std::size_t selectionEnd);

// The field's new text after one change, or nothing when the field rejects it.
std::optional<std::string> NormalisedText(FieldKind kind, bool focused, std::size_t previousLength,
                                          std::string_view current, std::size_t selectionEnd);

}  // namespace qso_field
