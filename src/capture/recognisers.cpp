#include "capture/recognisers.h"

#include "capture/state_codes.h"

namespace {

constexpr std::string_view kReportFirstDigits = "12345";
constexpr std::string_view kReportSecondDigits = "123456789";
constexpr std::size_t kReportLength = 3;

// Shapes: 'N' a non-digit, 'D' a QSO digit, '-' the hyphen itself.
constexpr std::string_view kGridShortShape = "NNDD";
constexpr std::string_view kGridLongShape = "NNDDNN";
constexpr std::string_view kIotaShape = "NNDDD";
constexpr std::string_view kIotaDashedShape = "NN-DDD";

constexpr std::size_t kIotaDashPosition = 2;  // zero-based

bool FitsShapeAt(char c, char shape) {
  switch (shape) {
    case 'N': return !IsQsoDigit(c);
    case 'D': return IsQsoDigit(c);
    default: return c == shape;
  }
}

// The text has the shape's length and fits it at every position.
bool HasShape(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!FitsShapeAt(text[i], shape[i])) return false;
  }
  return true;
}

// The text is a non-empty beginning of the shape.
bool IsShapePrefix(std::string_view text, std::string_view shape) {
  return !text.empty() && text.size() <= shape.size() &&
         HasShape(text, shape.substr(0, text.size()));
}

}  // namespace

bool IsQsoDigit(char c) {
  return (c >= '0' && c <= '9') || c == kSlashedZero;
}

bool HoldsQsoDigit(std::string_view text) {
  for (char c : text) {
    if (IsQsoDigit(c)) return true;
  }
  return false;
}

std::optional<std::string_view> FindStateCode(std::string_view text) {
  for (const StateEntry& state : StateTable()) {
    if (text == state.code) return state.code;
    for (std::string_view name : state.names) {
      if (!name.empty() && text.starts_with(name)) return state.code;
    }
  }
  return std::nullopt;
}

bool IsGridSquare(std::string_view text) {
  return HasShape(text, kGridShortShape) || HasShape(text, kGridLongShape);
}

bool IsGridPrefix(std::string_view text) {
  return IsShapePrefix(text, kGridLongShape);
}

bool IsIotaReference(std::string_view text) {
  return HasShape(text, kIotaShape) || HasShape(text, kIotaDashedShape);
}

bool IsIotaPrefix(std::string_view text) {
  return IsShapePrefix(text, kIotaShape) || HasShape(text, kIotaDashedShape);
}

std::string CompactIota(std::string_view text) {
  std::string result(text);
  if (text.size() == kIotaDashedShape.size()) result.erase(kIotaDashPosition, 1);
  return result;
}

bool IsReportStart(std::string_view word) {
  if (word.empty()) return false;
  const char first = word[0];
  const char second = word.size() > 1 ? word[1] : first;
  return kReportFirstDigits.find(first) != std::string_view::npos &&
         kReportSecondDigits.find(second) != std::string_view::npos;
}

std::string_view ReportOf(std::string_view word) {
  return word.substr(0, kReportLength);
}

bool IsCallSign(std::string_view word) {
  return HoldsQsoDigit(word) && !IsReportStart(word);
}
