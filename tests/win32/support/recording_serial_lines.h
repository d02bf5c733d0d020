#pragma once

// The push-to-talk line's serial calls, recorded with the time and thread of
// each, from whichever thread makes them. The port always opens.

#include <windows.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "psk/runtime/push_to_talk_win32.h"

namespace testsupport {

class RecordingSerialLines : public SerialLines {
 public:
  using Clock = std::chrono::steady_clock;
  struct Call {
    std::string what;  // "open COM1", "raise", "drop", "close"
    Clock::time_point when;
    DWORD thread;
  };

  // Runs on the calling thread as the lines drop, before the call is recorded.
  std::function<void()> onDrop;

  HANDLE Open(const std::string& name) override {
    Record("open " + name);
    return kPort;
  }
  void SetLines(HANDLE, bool raised) override {
    if (!raised && onDrop) onDrop();
    Record(raised ? "raise" : "drop");
  }
  void Close(HANDLE) override { Record("close"); }

  std::vector<Call> Calls() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
  }
  // The lines are asserted now.
  bool Raised() const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto call = m_calls.rbegin(); call != m_calls.rend(); ++call) {
      if (call->what == "raise") return true;
      if (call->what == "drop") return false;
    }
    return false;
  }
  // The first drop at or after `since` among `calls`; null if none.
  static const Call* FirstDropSince(const std::vector<Call>& calls, Clock::time_point since) {
    for (const Call& call : calls) {
      if (call.what == "drop" && call.when >= since) return &call;
    }
    return nullptr;
  }

  static inline const HANDLE kPort = reinterpret_cast<HANDLE>(0x5150);

 private:
  void Record(const std::string& what) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back({what, Clock::now(), GetCurrentThreadId()});
  }

  mutable std::mutex m_lock;
  std::vector<Call> m_calls;
};

}  // namespace testsupport
