#pragma once

#include <string>

// How the receive pane shows one received character.
struct ShowStep {
  enum Kind { kDrop, kDeleteLast, kInsert } kind = kDrop;
  std::string text;  // for kInsert
};

// Backspace deletes the last character (only when more than one is shown),
// carriage return becomes CR LF, other control codes (line feed included)
// are dropped, and the digit zero becomes the slashed zero when asked for.
ShowStep ShowStepFor(unsigned char character, bool slashZero, long shownLength);
