#include "panes/tx_marker.h"

#include <cstdio>

namespace {
constexpr char kStarted[] = "\n<<TX Started";
constexpr char kEndedEcho[] = "\n<<TX Ended ";
constexpr char kEndedPlain[] = "<<TX Ended";
constexpr char kLineEnd[] = "\n";
constexpr int kHoursPerHalfDay = 12;
constexpr int kYearBase = 1900;
constexpr size_t kFieldSize = 64;

// One strftime conversion ("%b", "%p") as the C runtime gives it.
std::string RuntimeField(const char* format, const std::tm& time) {
  char text[kFieldSize] = {};
  const size_t length = std::strftime(text, sizeof text, format, &time);
  return std::string(text, length);
}
}  // namespace

std::string TxMarkerTime(bool localTime, const std::tm& time) {
  const std::string month = RuntimeField("%b", time);
  const int year = time.tm_year + kYearBase;
  char text[kFieldSize * 2] = {};
  if (localTime) {
    // " - %#d %b %Y %#I:%M:%S %p >>": day and 12-hour hour without leading zero.
    const int hour = time.tm_hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : time.tm_hour % kHoursPerHalfDay;
    const std::string mark = RuntimeField("%p", time);
    std::snprintf(text, sizeof text, " - %d %s %d %d:%02d:%02d %s >>", time.tm_mday, month.c_str(), year, hour,
                  time.tm_min, time.tm_sec, mark.c_str());
  } else {
    std::snprintf(text, sizeof text, " - %02d %s %d %02d:%02d:%02d UTC>>", time.tm_mday, month.c_str(), year,
                  time.tm_hour, time.tm_min, time.tm_sec);
  }
  return text;
}

TxMarker BuildTxMarker(bool echo, bool started, bool localTime, const std::tm& time) {
  TxMarker marker;
  const char* head = started ? kStarted : (echo ? kEndedEcho : kEndedPlain);
  // Only a start marker with the echo setting off leaves the line open.
  const char* tail = (started && !echo) ? "" : kLineEnd;
  marker.text = std::string(head) + TxMarkerTime(localTime, time) + tail;
  marker.echoFormat = started;
  return marker;
}
