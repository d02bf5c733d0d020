#pragma once

#include "panes/pane_console.h"

// What the transmit pane asks of the main window that creates it.
class TransmitPaneHost {
 public:
  // One character for the engine to send.
  virtual void PostCharacter(unsigned char character) = 0;
  // The console while it is set up; null before and after.
  virtual PaneConsole* Console() const = 0;

 protected:
  ~TransmitPaneHost() = default;
};
