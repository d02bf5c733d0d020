#include "engine/queued_characters.h"

#include "engine/engine_codes.h"
#include "engine/engine_link.h"

void TakeQueuedCharacters(HWND window, bool useSlashZero, std::string& characters, std::size_t limit) {
  const UINT message = EngineLink::Message();
  MSG next{};
  while (characters.size() < limit && PeekMessageA(&next, window, message, message, PM_NOREMOVE | PM_NOYIELD)) {
    if (next.wParam != engine::kReceivedCharacter) break;
    // Posted messages only join the end of the queue, so this is the one just seen.
    if (!PeekMessageA(&next, window, message, message, PM_REMOVE | PM_NOYIELD)) break;
    characters += static_cast<char>(
        engine::ReceivedCharacter(static_cast<std::int32_t>(next.lParam), useSlashZero));
  }
}
