#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lifting QSO data out of the received text: the word around a selection,
// and where a double-clicked or menu-captured word goes.
namespace capture {

inline constexpr long kWindowMargin = 10;  // characters searched beyond each end of the selection

enum class Delimiters { kWord, kQth };  // the QTH set keeps commas inside the word

bool IsDelimiter(char c, Delimiters set);

// The capture window around the selection [start, end) of a text of `length` characters.
struct CaptureWindow {
  long begin = 0;  // first character
  long end = 0;    // one past the last
};
CaptureWindow WindowFor(long start, long end, long length);

// The word around the selection [start, end); `window` is the text of the
// capture window, which begins at text position `windowBegin`. Without a
// delimiter on one side the word runs to the window's edge on that side.
std::string WordAroundSelection(std::string_view window, long windowBegin, long start, long end, Delimiters set);
// Where that word lies in the text: [begin, end), empty when there is no word.
CaptureWindow WordBounds(std::string_view window, long windowBegin, long start, long end, Delimiters set);

std::string WithoutTrailingWhiteSpace(std::string word);

// Where a double-clicked word goes; a word that holds no digit opens the capture menu.
// In a contest (`inContest`) a word of digits (a slashed zero is one) that is
// no report ("599", "579": a report's tone is 9) is the exchange received, not a call.
struct DoubleClickResult {
  std::optional<std::string> rstr, iota, grid, call, exchange;
  bool openMenu = false;
};
DoubleClickResult ClassifyDoubleClick(const std::string& word, bool inContest = false);

// The capture menu's fields.
enum class Field { kName, kNotes, kQth, kState, kCall, kGrid, kIota, kRstr, kRsts, kExch };

// What a capture command puts into its field: a text, or nothing when the
// field keeps its value. The IOTA command empties IOTA for a word that is not
// a reference.
std::optional<std::string> MenuCaptureText(Field field, const std::string& word, long selectionLength);

}  // namespace capture
