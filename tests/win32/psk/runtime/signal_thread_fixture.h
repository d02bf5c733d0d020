#pragma once

// A document in a scratch folder with two message-only windows standing in
// for the receive and transmit panes, counting what the signal thread posts.

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "document/tessel_doc.h"
#include "psk/runtime/signal_thread_win32.h"
#include "support/scratch_folder.h"

namespace psk_test {

class PaneStandIn {
 public:
  PaneStandIn();
  ~PaneStandIn();
  HWND Window() const { return m_window; }
  int Count(UINT message) const;
  // The wParam of each message posted with this id, as characters.
  std::string Characters(UINT message) const;
  // The wParam of the last message with this id; -1 when none came.
  long long LastOf(UINT message) const;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND m_window = nullptr;
  std::vector<UINT> m_messages;
  std::vector<WPARAM> m_parameters;
};

// The program's sound-card format: 16-bit mono at 11025 samples per second.
inline WAVEFORMATEX SoundCardFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 11025;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 22050;
  return format;
}

class SignalThreadTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int Requests() const { return m_xmit.Count(2025); }
  int DemoMode();
  // Operator messages the thread showed, each with the thread it was shown on.
  struct Shown {
    std::string text;
    UINT style;
    DWORD thread;
  };

  testsupport::ScratchFolder m_folder;
  std::unique_ptr<CTesselDoc> m_doc;
  PaneStandIn m_rcv;
  PaneStandIn m_xmit;
  CSignalThread m_thread;
  std::vector<Shown> m_shown;
};

}  // namespace psk_test
