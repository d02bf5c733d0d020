#include "engine/view_modes.h"

namespace engine {

StartupAction StartupActionFor(const std::string& viewMode) {
  if (viewMode.empty() || viewMode == kFullPanel) return StartupAction::kLaunchFullPanel;
  if (viewMode == kDisplayDocked) return StartupAction::kDockDisplay;
  if (viewMode == kDisplayOnly) return StartupAction::kLaunchDisplayOnly;
  if (viewMode == kFullPanelDocked) return StartupAction::kDockFullPanel;
  return StartupAction::kNothing;
}

}  // namespace engine
