#pragma once

// The amateur bands of the ADIF band enumeration, by frequency.

#include <cstdint>
#include <string>

namespace logbook {

// The ADIF band name ("20m") that holds a frequency in Hz, or "" outside
// every amateur band. Both edges of a band belong to it.
std::string BandOfHertz(std::uint64_t hertz);

}  // namespace logbook
