#include <windows.h>

#include "shell/tessel_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  CTesselApp app;
  return app.Main(instance, commandLine, showCommand);
}
