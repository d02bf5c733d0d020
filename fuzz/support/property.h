#pragma once

#include <stdexcept>
#include <string>

// A property that every input must keep. A broken one throws: under libFuzzer
// the uncaught exception ends the run as a crash (the input is saved and the
// property named), and the corpus replay test reports it as that input's failure.
namespace fuzzing {

class BrokenProperty : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Require(bool holds, const char* property, const char* file, int line) {
  if (!holds) throw BrokenProperty(std::string(file) + ":" + std::to_string(line) + ": " + property);
}

}  // namespace fuzzing

#define KORVEN_REQUIRE(condition) ::fuzzing::Require(static_cast<bool>(condition), #condition, __FILE__, __LINE__)
