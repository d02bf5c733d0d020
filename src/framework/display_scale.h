#pragma once

// Sizes the program gives in pixels are meant for 96 dots per inch, the scale
// of a display at 100 %; these rules turn them into pixels at the window's own
// scale and keep windows and forms whole at any scale.
namespace display_scale {

inline constexpr int kDesignDpi = 96;

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// `pixels` at 96 dots per inch as pixels at `dpi`, rounded to the nearest
// (halves away from zero), as MulDiv rounds. A dpi of 0 or less counts as 96.
int Scale(int pixels, int dpi);

// The window's rectangle at its first start: the system's default rectangle,
// grown to hold `needed` (the whole console and room for the text panes) and
// kept on the work area; a work area too small for it gets the window at its
// full size, and the console then scrolls.
Rect FirstStartRect(const Rect& systemDefault, const Size& needed, const Rect& workArea);

// A window rectangle made whole on the work area: no larger than it, moved
// the least distance needed to lie on it. A rectangle that already lies on it
// stays as it is.
Rect FitOnWorkArea(const Rect& window, const Rect& workArea);

// Where a stored window rectangle opens: where the operator left it, even
// partly off the screen, while it can be reached and fits; one whose caption
// lies above the work area comes down to its top; one larger than the work
// area (stored at a larger scale or on a larger screen) or entirely off it is
// brought whole onto it.
Rect ReachableStoredRect(const Rect& stored, const Rect& workArea);

// Where a dialog of `dialog`'s size opens: centred over its owner's window,
// then brought whole onto the work area.
Rect CentredOver(const Rect& dialog, const Rect& owner, const Rect& workArea);

// Which scroll bars a form needs inside a window of `outer` size (the size
// with no bar shown) to reach all of `form`, and the visible page that is
// left beside them.
struct ScrollBars {
  bool horizontal = false;
  bool vertical = false;
  Size page;
};
ScrollBars FormScrollBars(const Size& form, const Size& outer, int verticalBarWidth, int horizontalBarHeight);

// The new scroll position of one axis, kept within 0 .. extent - page.
int ClampScrollPosition(int wanted, int extent, int page);

// The least scroll position of one axis that shows [start, end) (form
// coordinates) in a page starting at `position`; the start wins when both
// ends cannot be shown.
int ScrollToShow(int position, int page, int start, int end);

}  // namespace display_scale
