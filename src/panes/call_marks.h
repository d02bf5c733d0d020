#pragma once

// Which words of the received text are call signs to mark by what the log
// knows of them. A word ends at a word delimiter (the capture delimiters);
// only a word with a delimiter after it is complete. The text of a
// transmission, from its start marker "<<TX Started" to the end of its end
// marker ("<<TX Ended" up to the ">>" that closes its time), is the
// program's own and holds no call to mark.

#include <string>
#include <string_view>
#include <vector>

namespace call_marks {

// What the log knows of a call in the received text.
enum class CallMark { kNone, kWorked, kDupe };

// Where a position of the received text lies.
enum class TextRegion { kReceived, kTransmission, kEndMarker };

inline constexpr std::string_view kStartMarker = "<<TX Started";
inline constexpr std::string_view kEndMarker = "<<TX Ended";
inline constexpr std::string_view kEndMarkerClose = ">>";

// How far back the calls are marked again when the log or the band changes.
inline constexpr long kRemarkReach = 2000;

struct CallWord {
  long begin = 0;  // text position of the first character
  long end = 0;    // one past the last
  std::string text;
  bool operator==(const CallWord&) const = default;
};

struct CallWordScan {
  std::vector<CallWord> words;  // complete received words taken for call signs, in order
  long resumeAt = 0;            // where the next scan begins: the start of an incomplete word, or the end
  TextRegion regionAtResume = TextRegion::kReceived;
};

// Scans `text`, which begins at text position `textBegin` in `region`. When
// `atWordBoundary` is false the text begins inside a word, which is skipped.
CallWordScan ScanCallWords(std::string_view text, long textBegin, TextRegion region, bool atWordBoundary);

// The region at the start of `text` when the region at its end is
// `regionAtEnd`: inside a transmission when the first marker in it is an end
// marker, received text when it is a start marker, `regionAtEnd` without one.
TextRegion RegionAtStart(std::string_view text, TextRegion regionAtEnd);

}  // namespace call_marks
