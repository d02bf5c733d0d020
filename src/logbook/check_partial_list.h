#pragma once

// The contest community's master list of active calls ("MASTER.SCP"): one
// call per line, CR LF or LF; blank lines and lines beginning with "#" or
// "!!" are not calls; blanks around a call are ignored; calls are kept in
// upper case with the slashed zero as the digit 0. A call is made of
// letters, digits and slashes: a line holding anything else holds none.

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/known_calls.h"

namespace logbook {

// The longest call kept: what the call field holds. A longer line is no call.
inline constexpr std::size_t kMaxListedCallLength = 15;

// The call a line of the list holds, or "" when it holds none.
std::string ListedCall(std::string_view line);

// Reads a list in pieces, lines split across pieces included.
class CheckPartialListReader {
 public:
  void Feed(std::string_view piece);
  // The last line, when the text does not end with a line break.
  void Finish();
  std::vector<std::string> TakeCalls() { return std::move(m_calls); }

 private:
  void Line(std::string_view line);

  std::string m_line;  // the unfinished line, at most one character past the longest call
  bool m_lineTooLong = false;
  std::vector<std::string> m_calls;
};

enum class CheckPartialFileStatus { kRead, kUnreadable, kCancelled };

struct CheckPartialList {
  std::string path;
  CheckPartialFileStatus status = CheckPartialFileStatus::kRead;
  KnownCalls calls;
};

// Reads the calls of the file at `path`, opened for reading only; `cancel`,
// when given, is looked at between pieces. A missing file is unreadable.
CheckPartialList ReadCheckPartialFile(const std::string& path, const std::atomic<bool>* cancel = nullptr);

}  // namespace logbook
