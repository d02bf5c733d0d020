/*
 * Tests the display and its drawing thread on bare STATIC windows with a real document behind
 * them. The thread and the test share the sample buffer through m_displayBusy: while it is 0 the
 * thread waits and the buffer may be filled, after which m_newSamplesEvent asks for a frame;
 * m_displayWakeEvent asks for a redraw without new samples. WaitForFrame needs the frame count
 * read before the frame is triggered. Pixels are read after StopThread or on the display thread
 * itself, so no frame changes them meanwhile.
 */
#include "psk/display/psk_display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "document/tessel_doc.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/signal_thread_win32.h"
#include "support/message_pump.h"
#include "support/scratch_folder.h"
#include "win32/psk/display/frame_pixels.h"

namespace {

using namespace spectrumtest;
using testsupport::PumpUntil;

// A form with the display placeholder at (300, 10) of a borderless view.
class SpectrumDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    m_folder.MakeCurrent();
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_frame = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 800, 300, nullptr, nullptr,
                              nullptr, nullptr);
    m_view = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 300, m_frame, nullptr, nullptr,
                             nullptr);
    m_placeholder = CreateWindowExA(0, "STATIC", "", WS_CHILD, 300, 10, 2, 2, m_view, reinterpret_cast<HMENU>(1004),
                                    nullptr, nullptr);
    ASSERT_TRUE(m_frame && m_view && m_placeholder);
  }
  // The thread draws on these windows, so it is stopped first; destroying the frame then takes its
  // child windows with it.
  void TearDown() override {
    m_display.StopThread();
    DestroyWindow(m_frame);
  }

  void Paint(CSpectrumDisplay& display) {
    display.SetSize(0, 0, 400, 200);
    display.SetUp(m_placeholder, m_view, &m_doc);
  }
  // Waits for the display thread to finish a frame after `before` and wait again.
  bool WaitForFrame(const CSpectrumDisplay& display, long before) {
    // The count alone could rise while the thread is still busy; the clear flag shows it is ready
    // for the next block.
    return PumpUntil([&] { return display.FramesDrawn() > before && m_doc.m_displayBusy == 0; });
  }
  bool WaitIdle(const CSpectrumDisplay& display) {
    return PumpUntil([&] { return display.FramesDrawn() > 0 && m_doc.m_displayBusy == 0; });
  }
  // What the signal thread does with a block: hand it over only while the display waits.
  bool HandOver(const std::vector<double>& block) {
    // A busy display means the block is refused and the buffer left untouched. Otherwise the copy
    // comes before the event, because the event lets the thread read the buffer.
    if (m_doc.m_displayBusy != 0) return false;
    std::memcpy(m_doc.m_displaySamples.get(), block.data(), sizeof(double) * block.size());
    SetEvent(m_doc.m_newSamplesEvent);
    return true;
  }

  testsupport::ScratchFolder m_folder;
  CTesselDoc m_doc;
  HWND m_frame = nullptr;
  HWND m_view = nullptr;
  HWND m_placeholder = nullptr;
  // Declared last and so destroyed first, while the document it draws from still exists.
  CSpectrumDisplay m_display;
};

TEST_F(SpectrumDisplayTest, ThreadRunsBelowNormalAndWaitsWithTheBusyFlagClear) {
  // The flag is also 1 while no thread runs, so a writer drops its blocks instead of filling a
  // buffer nobody reads.
  EXPECT_EQ(m_doc.m_displayBusy, 1);
  Paint(m_display);
  EXPECT_TRUE(m_display.ThreadRunning());
  EXPECT_EQ(m_display.ThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
  ASSERT_TRUE(WaitIdle(m_display));  // the paint asked for a redraw
  m_display.StopThread();
  EXPECT_FALSE(m_display.ThreadRunning());
  EXPECT_EQ(m_doc.m_displayBusy, 1);
}

TEST_F(SpectrumDisplayTest, PositionIsThePlaceholderLessOnePixel) {
  Paint(m_display);
  const RECT position = m_display.Position();
  // The placeholder at (300, 10) gives 299 and 9, and the size 400 x 200 gives 699 and 209. Right
  // and bottom are exclusive, so column 698 is the last hit.
  EXPECT_EQ(position.left, 299);
  EXPECT_EQ(position.top, 9);
  EXPECT_EQ(position.right, 699);
  EXPECT_EQ(position.bottom, 209);
  EXPECT_TRUE(m_display.PointInDisplay(299, 9));
  EXPECT_TRUE(m_display.PointInDisplay(698, 208));
  EXPECT_FALSE(m_display.PointInDisplay(298, 9));
  EXPECT_FALSE(m_display.PointInDisplay(299, 8));
  EXPECT_FALSE(m_display.PointInDisplay(699, 100));
  EXPECT_FALSE(m_display.PointInDisplay(400, 209));
}

TEST_F(SpectrumDisplayTest, ZoomAndClickThroughTheDisplay) {
  Paint(m_display);
  // Zoom 1 shows 780 bins on 400 pixels, 1.95 a pixel, so bin 427 sits at (427 - 37) / 1.95 = 200.
  // A click at 299 is x 0, bin 37, and leaves the window in place, so 499 is x 200, bin 427 again.
  // At zoom 10, 78 bins around 40 would start at 1, so the window is held at 37.
  m_display.SetCentreBin(427);
  m_display.SetZoom(1, true);
  EXPECT_EQ(m_display.FirstBin(), 37);
  EXPECT_EQ(m_display.LastBin(), 817);
  EXPECT_EQ(m_display.MarkerX(), 200);
  m_display.Click(299);  // the display's left edge
  EXPECT_EQ(m_display.CentreBin(), 37);
  EXPECT_EQ(m_display.MarkerX(), 0);
  m_display.Click(499);
  EXPECT_EQ(m_display.CentreBin(), 427);
  m_display.SetCentreBin(40);
  m_display.SetZoom(10, true);
  EXPECT_EQ(m_display.FirstBin(), 37);
  EXPECT_EQ(m_display.LastBin(), 115);
  EXPECT_EQ(m_display.Zoom(), 10);
}

TEST_F(SpectrumDisplayTest, AHandedOverBlockIsDrawn) {
  m_display.SetDisplayTab(0);
  Paint(m_display);
  m_display.SetCentreBin(427);
  m_display.SetZoom(1, true);
  ASSERT_TRUE(WaitIdle(m_display));
  CpuMeter::Process().Reset();
  const long before = m_display.FramesDrawn();
  ASSERT_TRUE(HandOver(SineOnBin(32767.0, 427)));
  ASSERT_TRUE(WaitForFrame(m_display, before));
  m_display.StopThread();
  // The frame's drawing time went into the CPU meter's display interval.
  EXPECT_GT(CpuMeter::Process().AverageB(), 0);
  // One block averaged over two: half the height (log power 5 of 10).
  EXPECT_GT(CountColour(m_display.Renderer(), kGreen, 199, 95, 202, 106), 0);
  EXPECT_EQ(CountColour(m_display.Renderer(), kGreen, 199, 0, 202, 90), 0);
  // The FFT windowed the handed-over block in place.
  EXPECT_EQ(m_doc.m_displaySamples[0], 0.0);
}

TEST_F(SpectrumDisplayTest, SyncBarsFallBackToZeroWhenNotRefilled) {
  m_display.SetDisplayTab(3);
  Paint(m_display);
  ASSERT_TRUE(WaitIdle(m_display));
  m_display.StopThread();
  // With the thread stopped the test calls DrawFrame itself. 6500 makes a bar 100 pixels high at x
  // 70, which covers y 150; drawing it sets the entry back to 0, so the next frame has no bar.
  m_doc.m_syncHistogram[3] = 6500;
  m_display.DrawFrame(false);
  EXPECT_EQ(m_display.Renderer().Pixel(70, 150), kGreen);
  EXPECT_EQ(m_doc.m_syncHistogram[3], 0);
  m_display.DrawFrame(false);
  EXPECT_EQ(m_display.Renderer().Pixel(70, 150), kBlack);
}

TEST_F(SpectrumDisplayTest, CpuTooSlowShowsForOneFramePerOverrun) {
  m_display.SetDisplayTab(2);
  Paint(m_display);
  ASSERT_TRUE(WaitIdle(m_display));
  long before = m_display.FramesDrawn();
  // Set before the event, so the frame that the event triggers sees it, shows the text and clears
  // it.
  m_doc.m_overrun = 1;
  SetEvent(m_doc.m_displayWakeEvent);
  ASSERT_TRUE(WaitForFrame(m_display, before));
  EXPECT_EQ(m_doc.m_overrun, 0);
  m_display.StopThread();
  EXPECT_GT(CountColour(m_display.Renderer(), kRed, 100, 25, 300, 50), 20);
  m_display.DrawFrame(false);
  EXPECT_EQ(CountColour(m_display.Renderer(), kRed, 100, 25, 300, 50), 0);
}

// A display whose frames take as long as the test wants.
class GatedDisplay : public CSpectrumDisplay {
 public:
  // Manual reset, so once opened the gate lets frame after frame through until Close; it starts
  // shut.
  GatedDisplay() : m_gate(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  // The gate opens first, or StopThread would wait for a frame stuck in DrawFrame. The thread must
  // end before the handle closes and before this class's part of the object is gone, since it
  // calls the override.
  ~GatedDisplay() override {
    Open();
    StopThread();
    CloseHandle(m_gate);
  }
  void DrawFrame(bool newData) override {
    m_drawing = true;
    WaitForSingleObject(m_gate, INFINITE);
    CSpectrumDisplay::DrawFrame(newData);
    m_drawing = false;
  }
  void Open() { SetEvent(m_gate); }
  void Close() { ResetEvent(m_gate); }
  std::atomic<bool> m_drawing{false};

 private:
  HANDLE m_gate;
};

TEST_F(SpectrumDisplayTest, ASlowDisplayDropsBlocksAndNeverBlocksTheWriter) {
  GatedDisplay display;
  display.Open();
  Paint(display);
  ASSERT_TRUE(PumpUntil([&] { return display.FramesDrawn() > 0 && m_doc.m_displayBusy == 0; }));
  display.Close();

  // The writer hands over 200 blocks while the display is stuck in a frame.
  const std::vector<double> block(2048, 100.0);
  std::atomic<int> handed{0};
  std::atomic<int> dropped{0};
  std::atomic<bool> writerDone{false};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) {
      if (m_doc.m_displayBusy == 0) {
        std::memcpy(m_doc.m_displaySamples.get(), block.data(), sizeof(double) * block.size());
        SetEvent(m_doc.m_newSamplesEvent);
        ++handed;
        // Give the display thread the chance to wake before the next block.
        while (m_doc.m_displayBusy == 0 && !display.m_drawing) std::this_thread::yield();
      } else {
        ++dropped;
      }
    }
    writerDone = true;
  });
  // The gate is still shut, so the join returns only because the writer never waits for a frame to
  // finish. One block was taken; the other 199 found the flag set.
  writer.join();
  EXPECT_TRUE(writerDone);
  EXPECT_TRUE(display.m_drawing);  // the display is still in its first frame: the writer did not wait for it
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(dropped, 199);
  const long before = display.FramesDrawn();
  display.Open();
  EXPECT_TRUE(PumpUntil([&] { return display.FramesDrawn() > before && m_doc.m_displayBusy == 0; }));
  display.StopThread();
}

TEST_F(SpectrumDisplayTest, RepaintsNeverWaitForTheSignalThreadsLock) {
  m_display.SetDisplayTab(0);
  Paint(m_display);
  ASSERT_TRUE(WaitIdle(m_display));
  // The signal thread holds the document's lock (a long block) until told to let go.
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> holding{false};
  std::atomic<bool> released{false};
  std::thread signal([&] {
    EnterCriticalSection(&m_doc.m_lock);
    holding = true;
    WaitForSingleObject(release, 60000);
    // Set before the lock is released, so a false value after the loop proves that all 20 frames
    // were drawn while the lock was held.
    released = true;
    LeaveCriticalSection(&m_doc.m_lock);
  });
  ASSERT_TRUE(PumpUntil([&] { return holding.load(); }));
  for (int paint = 0; paint < 20; ++paint) {
    const long before = m_display.FramesDrawn();
    Paint(m_display);
    ASSERT_TRUE(WaitForFrame(m_display, before)) << "paint " << paint;
  }
  EXPECT_FALSE(released);
  SetEvent(release);
  signal.join();
  CloseHandle(release);
}

TEST_F(SpectrumDisplayTest, GdiObjectCountStaysFlatOverAThousandRepaints) {
  // Each view is drawn once before counting, so objects created on first use belong to the
  // baseline. The thread is stopped for both counts.
  for (int tab : {0, 1, 2, 3}) {
    m_display.SetDisplayTab(tab);
    Paint(m_display);
    ASSERT_TRUE(WaitIdle(m_display));
  }
  m_display.StopThread();
  const DWORD baseline = LiveGdiObjects();
  ASSERT_GT(baseline, 0u);
  for (int paint = 0; paint < 1000; ++paint) {
    m_display.SetDisplayTab(paint % 4);
    if (paint % 100 == 0) m_display.SetSize(0, 0, 400 + paint / 100, 200);  // new sizes recreate every image
    const long before = m_display.FramesDrawn();
    Paint(m_display);
    // Counted before the paint: its frame may be drawn before the wait begins.
    if (paint % 50 == 0) {
      ASSERT_TRUE(WaitForFrame(m_display, before)) << "paint " << paint;
    }
  }
  m_display.SetSize(0, 0, 400, 200);
  Paint(m_display);
  ASSERT_TRUE(WaitIdle(m_display));
  m_display.StopThread();
  EXPECT_EQ(LiveGdiObjects(), baseline);
}

TEST_F(SpectrumDisplayTest, TheGdiCountSeesALeak) {
  const DWORD before = LiveGdiObjects();
  // A pen and a device context must add exactly two, which shows that the counter used above
  // notices a leak.
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(LiveGdiObjects(), before + 2);
  DeleteDC(dc);
  DeleteObject(pen);
  EXPECT_EQ(LiveGdiObjects(), before);
}

// Counts, on the display thread, the frames of handed-over blocks that show sync bars.
class BarCountingDisplay : public CSpectrumDisplay {
 public:
  ~BarCountingDisplay() override { StopThread(); }
  void DrawFrame(bool newData) override {
    // Drawing sets the histogram back to zero, so green in a frame means the signal thread has
    // refilled it since the one before.
    CSpectrumDisplay::DrawFrame(newData);
    if (newData && CountColour(Renderer(), kGreen, 0, 0, Renderer().Width(), Renderer().Height()) > 0) {
      ++m_framesWithBars;
    }
  }
  std::atomic<int> m_framesWithBars{0};
};

TEST_F(SpectrumDisplayTest, TheSignalThreadsSymbolTimingReachesTheDataSyncBars) {
  m_doc.m_pSettings->demoMode = 1;
  m_doc.m_fastDemo = 1;
  BarCountingDisplay display;
  display.SetDisplayTab(3);
  Paint(display);
  CSignalThread signal;
  std::vector<std::string> shown;
  signal.SetMessageShower([&](const std::string& text, UINT) { shown.push_back(text); });
  signal.Start(&m_doc);
  EXPECT_TRUE(PumpUntil([&] { return display.m_framesWithBars >= 3; }, 60000));
  signal.Stop();
  display.StopThread();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
