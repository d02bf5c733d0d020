#pragma once

// The one worker thread that runs a SignalLoop. The worker never deletes
// itself: Stop, or the next Start, collects a worker that has ended on its
// own. Only the controlling (user-interface) thread calls Start and Stop.

#include <atomic>
#include <thread>

#include "psk/runtime/signal_loop.h"

class SignalWorker {
 public:
  explicit SignalWorker(SignalLoop& loop) : m_loop(loop) {}
  ~SignalWorker() { Stop(); }
  SignalWorker(const SignalWorker&) = delete;
  SignalWorker& operator=(const SignalWorker&) = delete;

  // Starts a worker unless one is running; false when one already was.
  bool Start();
  // Asks the worker to stop and waits until it has ended; it notices at the
  // next block boundary (at most one sound-card wait).
  void Stop();
  // A worker exists and has not ended yet.
  bool Running() const { return m_thread.joinable() && !m_ended.load(); }

 private:
  SignalLoop& m_loop;
  std::thread m_thread;
  std::atomic<bool> m_ended{false};
};
