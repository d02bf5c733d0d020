#pragma once

// The sound card as the signal loop sees it: one direction open at a time,
// one block of 4096 mono frames per read or write, and the last failure's
// code (the texts are in wave_error_text.h). The Win32 build wraps the wave
// device; tests use a scripted stand-in.

#include <span>

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // 0, or the failure's code.
  virtual int OpenInput() = 0;
  // Frames read, or -1 with the code in ErrorCode(). A failed read has
  // closed the input unless it was not open.
  virtual int Read(std::span<double> samples) = 0;
  virtual void CloseInput() = 0;

  virtual int OpenOutput() = 0;
  // Frames written, or -1 with the code in ErrorCode().
  virtual int Write(std::span<const double> samples) = 0;
  // Plays out what is queued, then releases the device.
  virtual void CloseOutput() = 0;

  virtual int ErrorCode() const = 0;
  // Since the direction in use was last opened, the driver has handed back
  // at least one buffer it filled or played (those a close takes back do not
  // count). A time-out without it means the driver did nothing at all.
  virtual bool DriverAnswered() const = 0;
};
