#pragma once

#include <windows.h>

#include <string>

#include "engine/engine_link.h"
#include "engine/engine_shared_memory.h"

// Starting, docking and closing the engine program.
class EngineProcess {
 public:
  static constexpr char kWindowClass[] = "TMmttyWd";

  EngineProcess(EngineLink& link, EngineSharedMemory& sharedMemory) : m_link(link), m_sharedMemory(sharedMemory) {}

  // Closes the engine's window; with `wait`, until it is gone (at most about
  // 5 s, cut short by Cancel, Exit or quit). Forgets the window and releases the block.
  void Close(bool wait);
  // Starts the engine with a command line; the result is not examined.
  void Launch(const char* commandLine);
  // First activation: creates the shared memory, then starts the engine in the stored look.
  void StartForViewMode(std::string& viewMode);
  // Docked starts: the engine is started once to read its window values, then docked.
  void DockDisplay(std::string& viewMode);
  void DockFullPanel(std::string& viewMode);
  // A value of "Mmtty.ini" in the current folder; empty when missing.
  static std::string EngineIniValue(const char* section, const char* key);

 private:
  struct WindowValues {
    std::string top, left, width, heightFull, widthDisplay, heightDisplay;
  };
  static WindowValues ReadEngineIni();
  void Dock(const char* commandLine, int top, int left, int width, int height);
  // Handles pending messages while waiting; false when the wait must stop.
  static bool PumpDuringWait();

  EngineLink& m_link;
  EngineSharedMemory& m_sharedMemory;
};
