/*
 * Shows the squelch level and threshold in a child window and takes a new threshold from a click.
 * SquelchScale holds the state and turns percentages into rows; the setters and the click change
 * it and invalidate the window, and the following WM_PAINT draws from it.
 */
#include "psk/display/squelch_meter.h"

#include <windowsx.h>

namespace {

constexpr COLORREF kAboveColour = RGB(255, 255, 0);
constexpr COLORREF kBelowColour = RGB(128, 128, 128);
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kThresholdColour = RGB(0, 192, 192);

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  // A level of 100 or more has its row at 0 or above, which leaves no background strip to fill.
  if (right <= left || bottom <= top) return;
  const RECT rect{left, top, right, bottom};
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

bool CSquelchMeter::Create(HWND parent, const RECT& rect, UINT id) {
  const char* cls = RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
  if (!cls) return false;
  m_scale.SetHeight(rect.bottom - rect.top);
  return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, rect, parent, id);
}

void CSquelchMeter::SetThreshold(int percent) {
  m_scale.SetThreshold(percent);
  // Before Create there is no window to repaint; the scale keeps the value for the first paint.
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSquelchMeter::SetLevel(int percent) {
  const int before = m_scale.LevelY();
  m_scale.SetLevel(percent);
  // Fed every 500 ms: repaint only when the level's row moved.
  if (m_hWnd && m_scale.LevelY() != before) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSquelchMeter::Paint(HDC dc, const RECT& client) {
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  // The image is kept between paints and made anew only when the client size changes.
  if (m_image.Width() != width || m_image.Height() != height) {
    if (!m_image.Create(width, height)) return;
  }
  HDC image = m_image.Dc();
  const int levelY = m_scale.LevelY();
  const int thresholdY = m_scale.ThresholdY();
  // The bar and background meet at levelY and together cover the whole image; the threshold is
  // drawn last so that neither hides it.
  Fill(image, 0, levelY, width, height, m_scale.LevelAboveThreshold() ? kAboveColour : kBelowColour);
  Fill(image, 0, 0, width, levelY, kBackground);
  Fill(image, 0, thresholdY, width, thresholdY + 1, kThresholdColour);
  // The tab fills the middle third and seven rows: with the threshold at row 50, rows 47 to 53, as
  // the bottom edge is excluded.
  Fill(image, width / 3, thresholdY - 3, 2 * width / 3, thresholdY + 4, kThresholdColour);
  BitBlt(dc, client.left, client.top, width, height, image, 0, 0, SRCCOPY);
}

void CSquelchMeter::OnPaint() {
  PAINTSTRUCT ps{};
  // BeginPaint also validates the window; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  Paint(dc, client);
  EndPaint(m_hWnd, &ps);
}

void CSquelchMeter::OnLeftButtonDown(int y) {
  m_scale.Click(y);
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CSquelchMeter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN: OnLeftButtonDown(GET_Y_LPARAM(lParam)); return 0;
    default: return CWnd::WindowProc(msg, wParam, lParam);
  }
}
