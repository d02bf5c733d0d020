#pragma once

#include <string>

// Where "Save Rx Text" takes its text from: the receive pane, which hands
// itself to the document when it is created.
class ReceivedTextSource {
 public:
  // The whole received text as the pane holds it.
  virtual std::string AllText() const = 0;

 protected:
  ~ReceivedTextSource() = default;
};
