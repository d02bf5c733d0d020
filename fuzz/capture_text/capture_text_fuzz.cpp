// Builds a receive pane's text from arbitrary received characters (CR LF
// line ends, slashed zeros, backspaces), selects at an arbitrary place and
// takes the word around the selection as the capture does, then hands the
// word to the recognisers and to every capture command.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/capture_word.h"
#include "capture/recognisers.h"
#include "capture/state_codes.h"
#include "panes/received_text.h"
#include "support/fuzz_input.h"
#include "support/property.h"

namespace {

using capture::Delimiters;
using capture::Field;

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool HasLowerCase(std::string_view text) {
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string WithSlashedZeros(std::string text) {
  for (char& c : text) {
    if (c == '0') c = kSlashedZero;
  }
  return text;
}

std::string ShownText(const std::string& received, bool slashZero) {
  std::string text;
  for (const char c : received) {
    const ShowStep step = ShowStepFor(static_cast<unsigned char>(c), slashZero, static_cast<long>(text.size()));
    if (step.kind == ShowStep::kDeleteLast) text.pop_back();
    if (step.kind == ShowStep::kInsert) text += step.text;
  }
  return text;
}

void CheckWindow(const capture::CaptureWindow& window, long start, long end, long length) {
  KORVEN_REQUIRE(window.begin >= 0 && window.begin <= start && start - window.begin <= capture::kWindowMargin);
  KORVEN_REQUIRE(window.begin == 0 || start - window.begin == capture::kWindowMargin);
  KORVEN_REQUIRE(window.end >= end && window.end <= length && window.end - end <= capture::kWindowMargin);
  KORVEN_REQUIRE(window.end == length || window.end - end == capture::kWindowMargin);
}

// The shape tests count the slashed zero as a digit and do not depend on case.
void CheckRecognisers(const std::string& word) {
  const std::string variants[] = {WithSlashedZeros(word), UpperCase(word)};
  for (const std::string& other : variants) {
    KORVEN_REQUIRE(IsGridSquare(other) == IsGridSquare(word));
    KORVEN_REQUIRE(IsGridPrefix(other) == IsGridPrefix(word));
    KORVEN_REQUIRE(IsIotaReference(other) == IsIotaReference(word));
    KORVEN_REQUIRE(IsIotaPrefix(other) == IsIotaPrefix(word));
    KORVEN_REQUIRE(IsReportStart(other) == IsReportStart(word));
    KORVEN_REQUIRE(IsCallSign(other) == IsCallSign(word));
  }
  if (IsGridSquare(word)) KORVEN_REQUIRE(IsGridPrefix(word) && (word.size() == 4 || word.size() == 6));
  if (IsIotaReference(word)) {
    KORVEN_REQUIRE(IsIotaPrefix(word));
    KORVEN_REQUIRE(IsIotaReference(CompactIota(word)) && CompactIota(word).size() == 5);
  }
  const std::string compact = CompactIota(word);
  KORVEN_REQUIRE(compact.size() == (word.size() == 6 ? 5 : word.size()));
  if (word.size() == 6) KORVEN_REQUIRE(compact == word.substr(0, 2) + word.substr(3));
  KORVEN_REQUIRE(IsCallSign(word) == (HoldsQsoDigit(word) && !IsReportStart(word)));
  if (IsReportStart(word)) {
    KORVEN_REQUIRE(std::string_view("12345").find(word[0]) != std::string_view::npos);
    KORVEN_REQUIRE(ReportOf(word) == std::string_view(word).substr(0, 3));
  }

  const std::string upper = UpperCase(std::string(word));
  if (const auto code = FindStateCode(upper)) {
    bool named = false;
    for (const StateEntry& state : StateTable()) {
      if (state.code != *code) continue;
      named = upper == state.code;
      for (const std::string_view name : state.names) named = named || (!name.empty() && upper.starts_with(name));
    }
    KORVEN_REQUIRE(named);
  }
}

// A double-clicked word with a digit always lands in a field; one without a
// digit always opens the capture menu.
void CheckDoubleClick(const std::string& word) {
  const capture::DoubleClickResult result = capture::ClassifyDoubleClick(word);
  const int taken = result.iota.has_value() + result.grid.has_value() + result.call.has_value();
  KORVEN_REQUIRE(taken <= 1);
  KORVEN_REQUIRE(result.openMenu == !HoldsQsoDigit(word));
  if (HoldsQsoDigit(word)) KORVEN_REQUIRE(taken == 1 || result.rstr.has_value());
  if (result.openMenu) KORVEN_REQUIRE(taken == 0 && !result.rstr);
  if (result.rstr) KORVEN_REQUIRE(*result.rstr == word.substr(0, 3) && IsReportStart(word));
  if (result.iota) KORVEN_REQUIRE(result.iota->size() == 5 && IsIotaReference(*result.iota));
  if (result.grid) KORVEN_REQUIRE(*result.grid == word && IsGridSquare(word));
  if (result.call) KORVEN_REQUIRE(*result.call == word && IsCallSign(word));
}

void CheckMenuCommands(const std::string& word, long selectionLength) {
  constexpr Field kFields[] = {Field::kName, Field::kNotes, Field::kQth,  Field::kState, Field::kCall,
                               Field::kGrid, Field::kIota,  Field::kRstr, Field::kRsts};
  for (const Field field : kFields) {
    const auto text = capture::MenuCaptureText(field, word, selectionLength);
    switch (field) {
      case Field::kQth:
        KORVEN_REQUIRE(text.has_value() == (selectionLength > 1));
        if (text) {
          KORVEN_REQUIRE(!HasLowerCase(*text));
          const bool comma = !word.empty() && word.back() == ',';
          KORVEN_REQUIRE(*text == UpperCase(comma ? word.substr(0, word.size() - 1) : word));
        }
        break;
      case Field::kState:
        if (text) KORVEN_REQUIRE(text->size() == 2 && FindStateCode(UpperCase(word)) == *text);
        break;
      case Field::kIota:
        KORVEN_REQUIRE(text.has_value());
        KORVEN_REQUIRE(*text == (IsIotaReference(word) ? word : std::string()));
        break;
      default:
        KORVEN_REQUIRE(text == word);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  const bool slashZero = input.Flag();
  const Delimiters set = input.Flag() ? Delimiters::kQth : Delimiters::kWord;
  const bool withinLine = input.Flag();  // a click, or a selection dragged anywhere
  const std::size_t where = input.Uint16();
  const std::size_t length = input.Byte();
  const std::string text = ShownText(input.Rest(), slashZero);
  const long textLength = static_cast<long>(text.size());

  long start = static_cast<long>(where % (text.size() + 1));
  long end = std::min(textLength, start + static_cast<long>(length));
  if (withinLine) {
    // The control never starts a selection inside a CR LF pair.
    if (start > 0 && text[static_cast<std::size_t>(start)] == '\n' && text[static_cast<std::size_t>(start) - 1] == '\r') {
      --start;
    }
    for (long p = start; p < end; ++p) {
      if (IsLineEnd(text[static_cast<std::size_t>(p)])) end = p;
    }
  }

  const capture::CaptureWindow window = capture::WindowFor(start, end, textLength);
  CheckWindow(window, start, end, textLength);
  const std::string windowText =
      text.substr(static_cast<std::size_t>(window.begin), static_cast<std::size_t>(window.end - window.begin));
  const std::string word = capture::WordAroundSelection(windowText, window.begin, start, end, set);

  KORVEN_REQUIRE(windowText.find(word) != std::string::npos);
  if (withinLine && end > start) {
    // The word never reaches beyond the clicked line.
    std::size_t lineBegin = static_cast<std::size_t>(start);
    while (lineBegin > 0 && !IsLineEnd(text[lineBegin - 1])) --lineBegin;
    std::size_t lineEnd = static_cast<std::size_t>(start);
    while (lineEnd < text.size() && !IsLineEnd(text[lineEnd])) ++lineEnd;
    KORVEN_REQUIRE(text.substr(lineBegin, lineEnd - lineBegin).find(word) != std::string::npos);
    KORVEN_REQUIRE(word.find_first_of("\r\n") == std::string::npos);
  }

  const std::string trimmed = capture::WithoutTrailingWhiteSpace(word);
  KORVEN_REQUIRE(word.starts_with(trimmed));
  KORVEN_REQUIRE(trimmed.empty() || !IsWhiteSpace(trimmed.back()));
  for (std::size_t i = trimmed.size(); i < word.size(); ++i) KORVEN_REQUIRE(IsWhiteSpace(word[i]));

  CheckRecognisers(word);
  CheckRecognisers(trimmed);
  CheckDoubleClick(trimmed);
  CheckMenuCommands(end - start > 1 ? trimmed : word, end - start);
  return 0;
}
