#include "panes/call_marks.h"

#include "capture/capture_word.h"
#include "capture/recognisers.h"

namespace call_marks {
namespace {

bool IsWordDelimiter(char c) {
  return capture::IsDelimiter(c, capture::Delimiters::kWord);
}

}  // namespace

CallWordScan ScanCallWords(std::string_view text, long textBegin, TextRegion region, bool atWordBoundary) {
  CallWordScan scan;
  constexpr std::size_t kNoWord = std::string_view::npos;
  std::size_t wordStart = kNoWord;
  std::size_t i = 0;
  if (!atWordBoundary && region == TextRegion::kReceived) {
    while (i < text.size() && !IsWordDelimiter(text[i]) && !text.substr(i).starts_with(kStartMarker) &&
           !text.substr(i).starts_with(kEndMarker)) {
      ++i;
    }
  }
  const auto closeWord = [&](std::size_t end) {
    if (wordStart == kNoWord) return;
    const std::string_view word = text.substr(wordStart, end - wordStart);
    if (IsCallSign(word))
      scan.words.push_back({textBegin + static_cast<long>(wordStart), textBegin + static_cast<long>(end),
                            std::string(word)});
    wordStart = kNoWord;
  };
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    switch (region) {
      case TextRegion::kReceived:
        if (rest.starts_with(kStartMarker) || rest.starts_with(kEndMarker)) {
          closeWord(i);
          region = rest.starts_with(kStartMarker) ? TextRegion::kTransmission : TextRegion::kEndMarker;
          i += rest.starts_with(kStartMarker) ? kStartMarker.size() : kEndMarker.size();
          continue;
        }
        if (IsWordDelimiter(text[i])) {
          closeWord(i);
        } else if (wordStart == kNoWord) {
          wordStart = i;
        }
        ++i;
        break;
      case TextRegion::kTransmission:
        if (rest.starts_with(kEndMarker)) {
          region = TextRegion::kEndMarker;
          i += kEndMarker.size();
        } else {
          ++i;
        }
        break;
      case TextRegion::kEndMarker:
        if (rest.starts_with(kEndMarkerClose)) {
          region = TextRegion::kReceived;
          i += kEndMarkerClose.size();
        } else {
          ++i;
        }
        break;
    }
  }
  scan.resumeAt = textBegin + static_cast<long>(wordStart == kNoWord ? text.size() : wordStart);
  scan.regionAtResume = region;
  return scan;
}

TextRegion RegionAtStart(std::string_view text, TextRegion regionAtEnd) {
  const std::size_t start = text.find(kStartMarker);
  const std::size_t end = text.find(kEndMarker);
  if (start == std::string_view::npos && end == std::string_view::npos) return regionAtEnd;
  return end < start ? TextRegion::kTransmission : TextRegion::kReceived;
}

}  // namespace call_marks
