#pragma once

#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches this thread's messages until `done` holds or `timeoutMs` passes.
// Returns the final value of `done`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Dispatches whatever is queued now (and what that posts) for `ms` milliseconds.
void PumpFor(DWORD ms);

}  // namespace testsupport
