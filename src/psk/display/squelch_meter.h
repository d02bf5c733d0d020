#pragma once

#include <windows.h>

#include "framework/gdi_handles.h"
#include "framework/window.h"
#include "psk/display/squelch_scale.h"

// The squelch meter: a small child window showing the signal quality as a bar
// (yellow above the squelch threshold, grey below) with the threshold as a
// teal line and tab; a click sets the threshold to the clicked row.
class CSquelchMeter : public CWnd {
 public:
  static constexpr char kClassName[] = "KorvenSquelchMeter";
  static constexpr UINT kControlId = 1048;

  CSquelchMeter() = default;

  bool Create(HWND parent, const RECT& rect, UINT id = kControlId);

  void SetThreshold(int percent);
  // The threshold as set, or as the operator's last click gave it.
  int GetThreshold() const { return m_scale.Threshold(); }
  void SetLevel(int percent);
  bool AboveThreshold() const { return m_scale.LevelAboveThreshold(); }
  int ThresholdY() const { return m_scale.ThresholdY(); }

  // Draws the meter over `client` into `dc`, through an off-screen image.
  void Paint(HDC dc, const RECT& client);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnLeftButtonDown(int y);

  SquelchScale m_scale;
  OffscreenBitmap m_image;
};
