// The signal loop handing its blocks to the program's own display thread,
// with the form repainting in between: every frame drawn shows one block.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>

#include "document/tessel_doc.h"
#include "psk/display/psk_display.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/signal_loop.h"
#include "psk/runtime/signal_worker.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::PumpUntil;

constexpr int kBlocks = 1000;
// The input decimation's first outputs still carry the block before; from
// output 22 on (the 45 taps reach back 44 inputs) they come from this block alone.
constexpr int kFirstSettled = 22;

// A sound card whose block n holds the value n in every sample, at once.
class CountingSoundCard : public SoundDevice {
 public:
  int OpenInput() override { return 0; }
  int Read(std::span<double> samples) override {
    std::fill(samples.begin(), samples.end(), static_cast<double>(++m_block));
    return static_cast<int>(samples.size());
  }
  void CloseInput() override {}
  int OpenOutput() override { return 0; }
  int Write(std::span<const double> samples) override { return static_cast<int>(samples.size()); }
  void CloseOutput() override {}
  int ErrorCode() const override { return 0; }
  bool DriverAnswered() const override { return true; }

 private:
  int m_block = 0;
};

// The program's document behind the loop, as the signal thread's host has it.
class DocumentHost : public SignalHost {
 public:
  explicit DocumentHost(CTesselDoc& document) : m_document(document) {}
  std::unique_ptr<SoundDevice> CreateSoundDevice() override { return std::make_unique<CountingSoundCard>(); }
  void Lock() override { EnterCriticalSection(&m_document.m_lock); }
  void Unlock() override { LeaveCriticalSection(&m_document.m_lock); }
  void Pause(int) override {}
  void PushToTalk(bool) override {}
  void ReportSoundError(int) override { ++errors; }
  void ReportMemoryError() override { ++errors; }
  void SignalNewSamples() override { SetEvent(m_document.m_newSamplesEvent); }
  void RequestNextCharacters() override {}
  void OnPskCharacter(uint8_t) override {}
  std::atomic<int> errors{0};

 private:
  CTesselDoc& m_document;
};

// On the display thread, before each frame: does the buffer hold one block?
class CheckingDisplay : public CSpectrumDisplay {
 public:
  explicit CheckingDisplay(const CTesselDoc& document) : m_document(document) {}
  ~CheckingDisplay() override { StopThread(); }
  void DrawFrame(bool newData) override {
    const double* samples = m_document.m_displaySamples.get();
    const double* settled = samples + kFirstSettled;
    const double* end = samples + CTesselDoc::kDisplaySamples;
    if (std::any_of(settled, end, [&](double v) { return v != *settled; })) ++torn;
    if (newData) {
      if (*settled <= m_lastBlock) ++stale;
      m_lastBlock = *settled;
      ++newFrames;
    } else {
      ++redraws;
    }
    CSpectrumDisplay::DrawFrame(newData);
  }
  std::atomic<int> torn{0};
  std::atomic<int> stale{0};
  std::atomic<int> newFrames{0};
  std::atomic<int> redraws{0};

 private:
  const CTesselDoc& m_document;
  double m_lastBlock = 0.0;  // display thread only
};

TEST(DisplayHandOver, EveryFrameTheDisplayDrawsIsOneWholeBlock) {
  testsupport::ScratchFolder folder;
  folder.MakeCurrent();
  CTesselDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.m_pSettings->demoMode = 0;
  doc.m_pSettings->displayTab = 2;  // "Input": draws the samples as they are
  HWND view = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 600, 260, nullptr, nullptr, nullptr,
                              nullptr);
  HWND placeholder = CreateWindowExA(0, "STATIC", "", WS_CHILD, 100, 10, 2, 2, view, nullptr, nullptr, nullptr);
  ASSERT_TRUE(view && placeholder);
  CheckingDisplay display(doc);
  display.SetDisplayTab(2);
  display.SetSize(0, 0, 400, 200);
  display.SetUp(placeholder, view, &doc);

  DocumentHost host(doc);
  SignalShared shared{doc.m_transmitState,
                      doc.m_fastDemo,
                      doc.m_displayBusy,
                      doc.m_overrun,
                      doc.m_signalQuality,
                      doc.m_squelchOpen,
                      *doc.m_pSettings,
                      doc.m_displaySamples.get(),
                      doc.m_syncHistogram.data(),
                      doc.m_syncHistory.get(),
                      doc.m_demoSignalAmplitude,
                      doc.m_demoNoiseAmplitude,
                      11025};
  SignalLoop loop(shared, host, CpuMeter::Process());
  SignalWorker worker(loop);
  ASSERT_TRUE(worker.Start());
  // Redraws and repaints (each restarts the display thread) between the blocks.
  int round = 0;
  const bool enough = PumpUntil(
      [&] {
        if (++round % 20 == 0) {
          display.SetUp(placeholder, view, &doc);
        } else {
          SetEvent(doc.m_displayWakeEvent);
        }
        return display.newFrames >= kBlocks && display.redraws >= kBlocks / 10;
      },
      300000);
  worker.Stop();
  display.StopThread();
  DestroyWindow(view);
  EXPECT_TRUE(enough) << display.newFrames << " blocks, " << display.redraws << " redraws";
  EXPECT_EQ(display.torn, 0);
  EXPECT_EQ(display.stale, 0);
  EXPECT_EQ(host.errors, 0);
}

}  // namespace
