#include "psk/runtime/signal_worker.h"

#include <system_error>

bool SignalWorker::Start() {
  if (m_thread.joinable()) {
    if (!m_ended.load()) return false;
    m_thread.join();
  }
  m_loop.ClearStop();
  m_ended.store(false);
  try {
    m_thread = std::thread([this] {
      m_loop.Run();
      m_ended.store(true);
    });
  } catch (const std::system_error&) {
    m_ended.store(true);  // no thread could be made: the engine stays stopped
    return false;
  }
  return true;
}

void SignalWorker::Stop() {
  if (!m_thread.joinable()) return;
  m_loop.RequestStop();
  m_thread.join();
}
