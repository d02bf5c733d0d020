#include "console/console_values.h"

#include <algorithm>
#include <cstdio>

namespace console {
namespace {

std::string Format(const char* format, double value) {
  char text[64] = {};
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Format(const char* format, int value) {
  char text[64] = {};
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int ClampFrequency(int hz) {
  return std::clamp(hz, kMinFrequencyHz, kMaxFrequencyHz);
}

int ClampZoom(int zoom) {
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

std::string MacroTooltip(const std::string& macroText) {
  return macroText.substr(0, std::min(macroText.size(), kTooltipLength));
}

ScaleLabels ScaleLabelsFor(int tab, int firstHz, int lastHz, int zoom, int widthPixels) {
  ScaleLabels labels;
  if (IsFrequencyView(tab)) {
    labels.low = Format("%d Hz", firstHz);
    labels.high = Format("%d Hz", lastHz);
    labels.zoom = Format("Zoom X%d", zoom);
    labels.zoomControlsEnabled = true;
  } else if (tab == 2) {
    labels.low = "0 Sec";
    labels.high = Format("%3.2fSec", widthPixels / kInputSamplesPerSecond);
  }
  return labels;
}

ReportRefill ReportsToRefill(const std::string& rstr, const std::string& rsts) {
  const bool rstrDefault = rstr == kDefaultReport;
  const bool rstsDefault = rsts == kDefaultReport;
  return ReportRefill{!rstrDefault, !rstsDefault};
}

std::string LoggedNotice(const std::string& call, const std::string& band, int hour, int minute) {
  char time[8] = {};
  std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
  return call + " logged " + (band.empty() ? std::string() : band + " ") + time;
}

}  // namespace console
