/*
 * Maps a numeric sound error code to the message shown to the operator, by a linear search of a
 * constant table with one fallback text for codes it lacks.
 */
#include "psk/runtime/wave_error_text.h"

#include <array>
#include <utility>

namespace wave_error {

namespace {

// The size is part of the type and has to grow with the list: too small a number does not compile,
// too large a one silently adds null texts at the end. The entry for 0 gives an empty string
// instead of the fallback; 1 or 50, with no entry, get the fallback.
constexpr std::array<std::pair<int, const char*>, 29> kTexts{{
    {0, ""},
    {2, "Bad Device ID\nIs Soundcard Present?"},
    {3, "Driver failed enable"},
    {4, "Device already allocated"},
    {5, "Device handle is invalid"},
    {6, "No device driver present"},
    {7, "mmsystem memory allocation error"},
    {8, "Function isn't supported"},
    {9, "Error value out of range"},
    {10, "Invalid flag passed"},
    {11, "Invalid parameter passed"},
    {12, "Handle being used"},
    {100, "Memory Allocation error"},
    {101, "Can't open wave file for input"},
    {102, "File is not a RIFF wave type"},
    {103, "Invalid wave file"},
    {104, "No data in file"},
    {105, "Not a supported data type"},
    {106, "Error reading data from file"},
    {107, "Tried to read and file is not open"},
    {108, "Can't open wave file for input"},
    {109, "Error writing to wave file"},
    {110, "Tried to write and file is not open"},
    {111, "Tried to read and soundcard is not open"},
    {112, "Input buffers overflowed"},
    {113, "Timed out waiting for input buffers"},
    {114, "Tried to write and soundcard is not open"},
    {115, "Output buffers Underflowed"},
    {116, "Timed out waiting for output buffers"},
}};

constexpr const char* kUnknown = "??? Maybe Input being used at\n a different sample rate";

}  // namespace

std::string Text(int code) {
  for (const auto& [known, text] : kTexts) {
    // The first match wins, so a second entry for the same code would have no effect.
    if (known == code) return text;
  }
  return kUnknown;
}

}  // namespace wave_error
