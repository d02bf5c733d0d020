#include "engine/view_modes.h"

namespace engine {

LaunchAction LaunchActionFor(const std::string& viewMode) {
  if (viewMode.empty() || viewMode == kFullPanel) return LaunchAction::kLaunchFullPanel;
  if (viewMode == kDisplayDocked) return LaunchAction::kDockDisplay;
  if (viewMode == kDisplayOnly) return LaunchAction::kLaunchDisplayOnly;
  if (viewMode == kFullPanelDocked) return LaunchAction::kDockFullPanel;
  return LaunchAction::kNothing;
}

bool QDockDocksDisplay(const std::string& viewMode) {
  return viewMode == kDisplayOnly;
}

const char* UndockedLookFor(const std::string& viewMode) {
  if (viewMode == kFullPanelDocked) return kFullPanel;
  if (viewMode == kDisplayDocked) return kDisplayOnly;
  return nullptr;
}

}  // namespace engine
