/*
 * Walks a table of wave error codes and compares what wave_error::Text gives for each with the
 * wording written out here, so a changed text has to be changed in both places.
 */
#include "psk/runtime/wave_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  int code;
  const char* text;
};

// Codes 13, 32 and 99, in the gap between the runs 0 to 12 and 100 to 116, and 117 and -1 beyond
// them expect this text; so does code 1, inside the first run.
constexpr const char* kRateHint = "??? Maybe Input being used at\n a different sample rate";

const Case kCases[] = {
    {0, ""},
    {1, kRateHint},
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
    {13, kRateHint},
    {32, kRateHint},
    {99, kRateHint},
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
    {117, kRateHint},
    {-1, kRateHint},
};

TEST(WaveErrorText, EveryCodeHasItsText) {
  for (const Case& c : kCases) {
    // The std::string makes this a comparison of contents; two char pointers would be compared by
    // address.
    EXPECT_EQ(wave_error::Text(c.code), std::string(c.text)) << "code " << c.code;
  }
}

}  // namespace
