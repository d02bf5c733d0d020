#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "psk/display/display_renderer.h"

namespace spectrumtest {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// How many pixels of the rectangle [left, right) x [top, bottom) of the last frame have `colour`.
int CountColour(const CSpectrumRenderer& renderer, COLORREF colour, int left, int top, int right, int bottom);
// Pixels of the whole frame with any colour but black.
int CountLit(const CSpectrumRenderer& renderer);

// GDI objects this process holds now. Wine's GetGuiResources reports none,
// so there the handle table is walked (its handles are accepted by index).
DWORD LiveGdiObjects();

// A block of 2048 samples of a sine on an FFT bin.
std::vector<double> SineOnBin(double amplitude, int bin);

}  // namespace spectrumtest
