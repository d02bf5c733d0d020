#pragma once

#include <ctime>
#include <string>

// The line the receive pane writes when a transmission starts or ends, with
// the time in UTC (" - 04 Mar 2011 09:05:03 UTC>>") or local time
// (" - 4 Mar 2011 9:05:03 AM >>"). Month names and the AM/PM mark come
// from the C runtime.
struct TxMarker {
  std::string text;
  // The start marker is written in the echo format.
  bool echoFormat = false;
};

// `time` is the broken-down current time: UTC, or local time when `localTime`.
TxMarker BuildTxMarker(bool echo, bool started, bool localTime, const std::tm& time);

// Just the time part.
std::string TxMarkerTime(bool localTime, const std::tm& time);
