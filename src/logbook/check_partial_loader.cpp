/*
 * Wraps the file read as the work of the base class: a cancelled read becomes no result, while an
 * unreadable file is still handed out with its status.
 */
#include "logbook/check_partial_loader.h"

#include <utility>

namespace logbook {

CheckPartialLoader::CheckPartialLoader(std::function<void()> ready)
    : LatestLoad(
          [](const std::string& path, const std::atomic<bool>* cancel) -> std::optional<CheckPartialList> {
            CheckPartialList list = ReadCheckPartialFile(path, cancel);
            if (list.status == CheckPartialFileStatus::kCancelled) return std::nullopt;
            return list;
          },
          std::move(ready)) {}

}  // namespace logbook
