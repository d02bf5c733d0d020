#pragma once

#include <cstddef>
#include <string>

// The four sets of twelve macros: navigation, indexes and the texts the
// console and the Macro Setup dialog show.
namespace macro {

inline constexpr int kSets = 4;
inline constexpr int kButtons = 12;
inline constexpr std::size_t kTitleLimit = 25;
inline constexpr std::size_t kTextLimit = 2000;

// "<<<" and " >>>": one set down or up, wrapping; a set outside 0..3 (a
// damaged settings file) lands on a valid one, so indexes stay in range.
int PreviousSet(int set);
int NextSet(int set);

// Index of button k of a set in the 48 stored macros.
int MacroIndex(int set, int button);

// "F%d=" with button + 1, then the title.
std::string ButtonCaption(int button, const std::string& title);
// "Macro Set = %d" with set + 1.
std::string SetLabel(int set);
// "F%d Set %d   Macro Setup Menu" with button + 1 and set + 1.
std::string SetupTitle(int button, int set);

}  // namespace macro
