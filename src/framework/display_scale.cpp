#include "framework/display_scale.h"

#include <algorithm>
#include <cstdint>

namespace display_scale {

int Scale(int pixels, int dpi) {
  if (dpi <= 0) dpi = kDesignDpi;
  const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
  const std::int64_t half = kDesignDpi / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi);
  return static_cast<int>(rounded);
}

Rect FirstStartRect(const Rect& systemDefault, const Size& needed, const Rect& workArea) {
  Rect grown = systemDefault;
  grown.right = grown.left + std::max(systemDefault.Width(), needed.width);
  grown.bottom = grown.top + std::max(systemDefault.Height(), needed.height);
  return FitOnWorkArea(grown, workArea);
}

Rect FitOnWorkArea(const Rect& window, const Rect& workArea) {
  if (workArea.Width() <= 0 || workArea.Height() <= 0) return window;
  const int width = std::min(window.Width(), workArea.Width());
  const int height = std::min(window.Height(), workArea.Height());
  const int left = std::clamp(window.left, workArea.left, workArea.right - width);
  const int top = std::clamp(window.top, workArea.top, workArea.bottom - height);
  return Rect{left, top, left + width, top + height};
}

Rect ReachableStoredRect(const Rect& stored, const Rect& workArea) {
  Rect window = stored;
  // A caption above the work area cannot be taken hold of: the window comes down.
  if (workArea.Height() > 0 && window.top < workArea.top) {
    window.bottom += workArea.top - window.top;
    window.top = workArea.top;
  }
  const bool larger = window.Width() > workArea.Width() || window.Height() > workArea.Height();
  const bool entirelyOff = window.right <= workArea.left || window.left >= workArea.right ||
                           window.bottom <= workArea.top || window.top >= workArea.bottom;
  return larger || entirelyOff ? FitOnWorkArea(window, workArea) : window;
}

Rect CentredOver(const Rect& dialog, const Rect& owner, const Rect& workArea) {
  const int left = owner.left + (owner.Width() - dialog.Width()) / 2;
  const int top = owner.top + (owner.Height() - dialog.Height()) / 2;
  return FitOnWorkArea(Rect{left, top, left + dialog.Width(), top + dialog.Height()}, workArea);
}

ScrollBars FormScrollBars(const Size& form, const Size& outer, int verticalBarWidth, int horizontalBarHeight) {
  ScrollBars bars;
  bars.horizontal = form.width > outer.width;
  bars.vertical = form.height > outer.height;
  // Each bar takes room from the other direction, which may then need its own bar.
  if (bars.horizontal && !bars.vertical) bars.vertical = form.height > outer.height - horizontalBarHeight;
  if (bars.vertical && !bars.horizontal) bars.horizontal = form.width > outer.width - verticalBarWidth;
  bars.page.width = std::max(0, outer.width - (bars.vertical ? verticalBarWidth : 0));
  bars.page.height = std::max(0, outer.height - (bars.horizontal ? horizontalBarHeight : 0));
  return bars;
}

int ClampScrollPosition(int wanted, int extent, int page) {
  return std::clamp(wanted, 0, std::max(0, extent - page));
}

int ScrollToShow(int position, int page, int start, int end) {
  if (start < position) return start;
  if (end > position + page) return std::min(start, end - page);
  return position;
}

}  // namespace display_scale
