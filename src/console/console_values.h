#pragma once

#include <string>

#include "psk/display/display_bins.h"

// The console's rules that need no window: frequency and zoom limits, the
// macro tooltips, the display scale labels and the reports after clearing.
namespace console {

inline constexpr int kMinFrequencyHz = 100;
inline constexpr int kMaxFrequencyHz = 2200;
inline constexpr int kMinZoom = spectrum::kMinZoom;
inline constexpr int kMaxZoom = spectrum::kMaxZoom;
inline constexpr std::size_t kTooltipLength = 79;
inline constexpr double kInputSamplesPerSecond = 5512.5;
inline constexpr char kDefaultReport[] = "599";

int ClampFrequency(int hz);
int ClampZoom(int zoom);

// The first 79 characters of a macro text, as its button's tooltip.
std::string MacroTooltip(const std::string& macroText);

// The display's scale labels ("min", "max", "Zoom X20") for a display tab,
// and whether the zoom spin and the "Slow" box are enabled.
struct ScaleLabels {
  std::string low;
  std::string high;
  std::string zoom;
  bool zoomControlsEnabled = false;
};
// `firstHz`, `lastHz`: the frequencies at the display's edges; `zoom` the
// tab's zoom; `widthPixels` the display's width.
ScaleLabels ScaleLabelsFor(int tab, int firstHz, int lastHz, int zoom, int widthPixels);

// Whether the frequency views ("Spectrum", "Waterfall") are shown.
inline bool IsFrequencyView(int tab) { return tab == 0 || tab == 1; }

// Which reports Clear QSO Info puts 599 into while "Default 599" is on, from
// the reports' texts as they stand.
struct ReportRefill {
  bool rstr = false;
  bool rsts = false;
};
ReportRefill ReportsToRefill(const std::string& rstr, const std::string& rsts);

// The first status pane's word that a contact is logged: "K1ABC logged 20m 14:02"
// (the band left out when the frequency lies in none), at the UTC hour and minute.
std::string LoggedNotice(const std::string& call, const std::string& band, int hour, int minute);

}  // namespace console
