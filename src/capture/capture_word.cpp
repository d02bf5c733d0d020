#include "capture/capture_word.h"

#include <algorithm>
#include <cctype>

#include "capture/recognisers.h"

namespace capture {

namespace {
constexpr size_t kReportLength = 3;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}
}  // namespace

bool IsDelimiter(char c, Delimiters set) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '.':
    case '!':
    case '(':
    case ')':
      return true;
    case ',':
      return set == Delimiters::kWord;
    default:
      return false;
  }
}

CaptureWindow WindowFor(long start, long end, long length) {
  return CaptureWindow{std::max(start - kWindowMargin, 0L), std::min(end + kWindowMargin, length)};
}

CaptureWindow WordBounds(std::string_view window, long windowBegin, long start, long end, Delimiters set) {
  const long w0 = windowBegin;
  const long w1 = windowBegin + static_cast<long>(window.size());
  const auto at = [&](long position) { return window[static_cast<size_t>(position - w0)]; };
  start = std::clamp(start, w0, w1);
  end = std::clamp(end, start, w1);

  long wordBegin = start;
  long scanEndFrom = end - 1;
  if (start < kWindowMargin) {
    scanEndFrom = start + 1;  // at the very start of the text the word begins where the selection does
  } else {
    wordBegin = w0;
    for (long p = start; p >= w0; --p) {
      if (p < w1 && IsDelimiter(at(p), set)) {
        wordBegin = p + 1;
        break;
      }
    }
  }
  long wordEnd = w1;
  for (long p = std::max(scanEndFrom, w0); p < w1; ++p) {
    if (IsDelimiter(at(p), set)) {
      wordEnd = p;
      break;
    }
  }
  return wordEnd <= wordBegin ? CaptureWindow{wordBegin, wordBegin} : CaptureWindow{wordBegin, wordEnd};
}

std::string WordAroundSelection(std::string_view window, long windowBegin, long start, long end, Delimiters set) {
  const CaptureWindow word = WordBounds(window, windowBegin, start, end, set);
  return std::string(window.substr(static_cast<size_t>(word.begin - windowBegin), static_cast<size_t>(word.end - word.begin)));
}

std::string WithoutTrailingWhiteSpace(std::string word) {
  while (!word.empty() && IsWhiteSpace(word.back())) word.pop_back();
  return word;
}

namespace {

constexpr std::size_t kMaxExchangeLength = 10;
constexpr char kReportTone = '9';

// "599", "579", "59912": a report, with its tone (always 9 in RTTY) given.
bool IsWholeReportStart(std::string_view word) {
  return word.size() >= 3 && IsReportStart(word) && word[2] == kReportTone;
}

bool IsExchangeNumber(std::string_view word) {
  if (word.empty() || word.size() > kMaxExchangeLength || IsWholeReportStart(word)) return false;
  for (char c : word)
    if (!IsQsoDigit(c)) return false;
  return true;
}

}  // namespace

DoubleClickResult ClassifyDoubleClick(const std::string& word, bool inContest) {
  DoubleClickResult result;
  if (inContest && IsExchangeNumber(word)) {
    result.exchange = word;
    return result;
  }
  if (IsReportStart(word)) result.rstr = word.substr(0, kReportLength);
  if (IsIotaReference(word)) {
    result.iota = CompactIota(word);
  } else if (IsGridSquare(word)) {
    result.grid = word;
  } else if (IsCallSign(word)) {
    result.call = word;
  }
  result.openMenu = !HoldsQsoDigit(word);
  return result;
}

std::optional<std::string> MenuCaptureText(Field field, const std::string& word, long selectionLength) {
  switch (field) {
    case Field::kQth: {
      if (selectionLength <= 1) return std::nullopt;
      std::string city = UpperCase(word);
      if (!city.empty() && city.back() == ',') city.pop_back();
      return city;
    }
    case Field::kState: {
      const auto code = FindStateCode(UpperCase(word));
      if (!code) return std::nullopt;
      return std::string(*code);
    }
    case Field::kIota:
      return IsIotaReference(word) ? word : std::string();
    default:
      return word;
  }
}

}  // namespace capture
