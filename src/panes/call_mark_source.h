#pragma once

#include <string_view>

#include "panes/call_marks.h"

// What the receive pane asks of the log for the calls it marks. The room
// that holds the log implements it and hands it to the pane.
class CallMarkSource {
 public:
  virtual ~CallMarkSource() = default;
  // The log's calls are known (nothing is marked before).
  virtual bool MarksReady() const = 0;
  // How `call` is marked on the band in use now.
  virtual call_marks::CallMark MarkOf(std::string_view call) const = 0;
};
