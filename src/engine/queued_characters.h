#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// The engine reports each received character in a message of its own. When
// many wait in the queue (after a stall, or a fast script), showing them one
// insertion at a time keeps the window busy for seconds; these are taken out
// of the queue to be shown together.

// Removes the received-character engine messages that stand first among
// `window`'s queued engine messages and appends their characters (after the
// slashed-zero rule) to `characters`, up to `limit` characters in all.
// Stops at the first engine message of another code: that one is removed too
// and returned in `other` (result true), for the caller to handle right after
// the characters, so the engine's messages keep their order.
bool TakeQueuedCharacters(HWND window, bool useSlashZero, std::string& characters, std::size_t limit, MSG& other);
