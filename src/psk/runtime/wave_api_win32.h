#pragma once

// The multimedia wave calls the wave device makes. The program uses the
// system's; tests hand in a driver of their own to play overflows,
// underflows, silent drivers and devices that will not open.

#include <windows.h>
#include <mmsystem.h>

struct WaveApi {
  decltype(&waveInOpen) inOpen = &waveInOpen;
  decltype(&waveInPrepareHeader) inPrepareHeader = &waveInPrepareHeader;
  decltype(&waveInUnprepareHeader) inUnprepareHeader = &waveInUnprepareHeader;
  decltype(&waveInAddBuffer) inAddBuffer = &waveInAddBuffer;
  decltype(&waveInStart) inStart = &waveInStart;
  decltype(&waveInReset) inReset = &waveInReset;
  decltype(&waveInClose) inClose = &waveInClose;
  decltype(&waveOutOpen) outOpen = &waveOutOpen;
  decltype(&waveOutPrepareHeader) outPrepareHeader = &waveOutPrepareHeader;
  decltype(&waveOutUnprepareHeader) outUnprepareHeader = &waveOutUnprepareHeader;
  decltype(&waveOutWrite) outWrite = &waveOutWrite;
  decltype(&waveOutPause) outPause = &waveOutPause;
  decltype(&waveOutRestart) outRestart = &waveOutRestart;
  decltype(&waveOutReset) outReset = &waveOutReset;
  decltype(&waveOutClose) outClose = &waveOutClose;
};
