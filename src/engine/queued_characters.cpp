#include "engine/queued_characters.h"

#include "engine/engine_codes.h"
#include "engine/engine_link.h"

bool TakeQueuedCharacters(HWND window, bool useSlashZero, std::string& characters, std::size_t limit, MSG& other) {
  const UINT message = EngineLink::Message();
  MSG next{};
  // One removal per message: every look into the queue is a round trip to the system.
  while (characters.size() < limit && PeekMessageA(&next, window, message, message, PM_REMOVE | PM_NOYIELD)) {
    if (next.wParam != engine::kReceivedCharacter) {
      other = next;
      return true;
    }
    characters += static_cast<char>(
        engine::ReceivedCharacter(static_cast<std::int32_t>(next.lParam), useSlashZero));
  }
  return false;
}
