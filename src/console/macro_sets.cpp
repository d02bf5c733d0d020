#include "console/macro_sets.h"

#include <string>

namespace macro {

namespace {
bool ValidSet(int set) {
  return set >= 0 && set < kSets;
}
}  // namespace

int PreviousSet(int set) {
  return ValidSet(set) && ValidSet(set - 1) ? set - 1 : kSets - 1;
}

int NextSet(int set) {
  return ValidSet(set + 1) ? set + 1 : 0;
}

int MacroIndex(int set, int button) {
  return set * kButtons + button;
}

std::string ButtonCaption(int button, const std::string& title) {
  return "F" + std::to_string(button + 1) + "=" + title;
}

std::string SetLabel(int set) {
  return "Macro Set = " + std::to_string(set + 1);
}

std::string SetupTitle(int button, int set) {
  return "F" + std::to_string(button + 1) + " Set " + std::to_string(set + 1) + "   Macro Setup Menu";
}

}  // namespace macro
