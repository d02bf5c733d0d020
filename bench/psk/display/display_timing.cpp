// Times one frame of each display view, drawn off-screen as the display
// thread draws it, at the console form's real display size and at 400 x 200,
// and what that adds to the idle program at one block per 372 ms.
//   <build>/wine-run <build>/bin/display_timing.exe
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "framework/window.h"
#include "psk/display/display_renderer.h"
#include "resource.h"
#include "support/win32_timing.h"

namespace {

constexpr double kBlockSeconds = 4096.0 / 11025.0;
constexpr int kFrames = 300;

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The display placeholder is 1 x 1 dialog units of the console form.
SIZE FormDisplaySize() {
  SIZE size{1, 1};
  HWND form = CreateDialogParamA(AppInstance(), MAKEINTRESOURCEA(IDD_TESSEL_FORM), nullptr, QuietDialog, 0);
  if (!form) return size;
  RECT unit{0, 0, 1, 1};
  MapDialogRect(form, &unit);
  size = SIZE{unit.right, unit.bottom};
  DestroyWindow(form);
  return size;
}

void TimeView(const char* name, int tab, int width, int height) {
  CSpectrumRenderer renderer;
  renderer.SetSize(width, height);
  SpectrumZoomWindow zoom;
  zoom.SetCentreBin(371);
  zoom.SetZoom(1, true, width);
  std::vector<double> block(2048);
  std::vector<double> samples(2048);
  for (int i = 0; i < 2048; ++i) block[i] = 8000.0 * std::sin(2.0 * std::numbers::pi * 371.5 * i / 2048.0);
  std::vector<double> history(2 * spectrum::kSyncHistoryPairs, 0.5);
  std::array<int, spectrum::kSyncBins> histogram{};
  for (int i = 0; i < spectrum::kSyncBins; ++i) histogram[i] = 300 * i;

  SpectrumFrameInput input;
  input.tab = tab;
  input.newData = true;
  input.samples = samples.data();
  input.syncHistory = history.data();
  input.histogram = &histogram;
  input.zoom = zoom;

  double total = 0.0;
  for (int frame = 0; frame < kFrames; ++frame) {
    samples = block;
    const double start = benchtiming::Seconds();
    renderer.Render(input);
    GdiFlush();
    total += benchtiming::Seconds() - start;
  }
  const double perFrame = total / kFrames;
  std::printf("%-10s %4d x %-4d  %8.1f us/frame  %6.3f %% of a core at one frame per block\n", name, width, height,
              perFrame * 1e6, 100.0 * perFrame / kBlockSeconds);
}

}  // namespace

int main() {
  const SIZE form = FormDisplaySize();
  const struct { const char* name; int tab; } views[] = {
      {"Spectrum", 0}, {"Waterfall", 1}, {"Input", 2}, {"Data Sync", 3}};
  for (const SIZE size : {form, SIZE{400, 200}}) {
    for (const auto& view : views) TimeView(view.name, view.tab, size.cx, size.cy);
  }
  return 0;
}
