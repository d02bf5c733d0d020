#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/dock_placement.h"
#include "engine/engine_link.h"
#include "engine/engine_shared_memory.h"

// Starting, docking, moving and closing the engine program.
//
// Each routine closes the running engine and waits (at most about 5 s) for its
// window to go before starting it again; the wait keeps the user interface
// alive by handling pending messages with the main loop's key handling. While
// a routine runs no other routine starts, and a close of the main window,
// Exit, Cancel or quit ends the wait and is carried out only after the routine
// has returned. Once the program is closing, a routine starts no further engine.
class EngineProcess {
 public:
  // The eight values of "Mmtty.ini" the program uses, as text (empty when missing).
  struct IniValues {
    std::string top, left;                   // "Window": WindowTop, WindowLeft
    std::string width, heightFull;           // WindowWidth, WindowHeightRM: the docked full panel
    std::string widthDisplay, heightDisplay; // WindowWidthS, WindowHeightR: the docked display, Move TTY
    std::string soundDevice, soundOutDevice; // "Define": SoundDevice, SoundOutDevice
  };

  EngineProcess(EngineLink& link, EngineSharedMemory& sharedMemory) : m_link(link), m_sharedMemory(sharedMemory) {}

  // First activation: creates the shared memory, then starts the engine in the stored look.
  void StartForViewMode(std::string& viewMode);
  // Show Display, Show Full Panel: restarts the engine separate, in this look, and records it.
  void Show(const char* commandLine, std::string& viewMode);
  // Hide, and the main window being minimised: restarts the engine with "-m"; the view mode stays.
  void Hide();
  // Q-Dock: docks the display when the separate display was chosen, otherwise the full panel.
  void QDock(std::string& viewMode);
  // Move TTY: docks the display near the console's top-left corner (screen coordinates).
  void MoveNearConsole(const RECT& console, std::string& viewMode);
  // The main window being restored or maximised: restarts the engine in the stored look.
  void Restore(std::string& viewMode);
  // The main window being moved: a docked engine is restarted separate, once.
  // A move while a routine runs undocks once the routine has returned.
  void Undock(std::string& viewMode);
  // The main window closing: closes the engine without waiting.
  void CloseAtExit();

  // A message for the main window that must not run inside a routine (a close
  // request, a minimise, maximise or restore): held and posted again once the
  // routine has returned; a close also ends the wait. False when nothing runs.
  bool Defer(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Reads the values from "Mmtty.ini" in the current folder.
  static IniValues ReadEngineIni();

 private:
  class Routine;

  // The close routine. Returns false once the program is closing.
  bool Close(bool wait);
  void WaitUntilGone();
  // Handles pending messages while waiting; false when the wait must stop.
  bool PumpDuringWait();
  // Close requests, Exit and Cancel end the wait and wait until the routine has returned.
  bool HoldUntilRoutineEnds(const MSG& msg);
  void Hold(const MSG& msg);
  void CarryOutHeldMessages();
  void Launch(const char* commandLine);
  void LaunchByViewMode(std::string& viewMode);
  // Docks the display where "Mmtty.ini" puts it, or near the console's
  // top-left corner when `console` is given.
  void DockDisplay(std::string& viewMode, const RECT* console = nullptr);
  void DockFullPanel(std::string& viewMode);
  // Restarts the engine docked and posts its placement (codes 16, 5, 6).
  bool Dock(const char* commandLine, const engine::DockPlacement& placement);

  EngineLink& m_link;
  EngineSharedMemory& m_sharedMemory;
  bool m_busy = false;
  bool m_closing = false;   // a close, Exit or quit is held: start nothing more
  bool m_stopWait = false;  // the current wait ends
  std::vector<MSG> m_held;
  std::optional<int> m_heldQuit;
  std::string* m_heldUndock = nullptr;  // the view mode to undock once the routine has returned
};
