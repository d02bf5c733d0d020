#pragma once

// Reads the check-partial master list on a thread of its own, so that
// choosing a file or starting the program does not wait for it (see
// LatestLoad for what the thread shares and when `ready` is called).

#include <functional>
#include <string>

#include "logbook/check_partial_list.h"
#include "logbook/latest_load.h"

namespace logbook {

class CheckPartialLoader : public LatestLoad<std::string, CheckPartialList> {
 public:
  explicit CheckPartialLoader(std::function<void()> ready);
};

}  // namespace logbook
