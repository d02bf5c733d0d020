#pragma once

// What each journal value must be for other logging programs to take it: ADIF
// string fields hold ASCII 32..126 only, and the enumerated fields only their
// listed values. A value that fails its rule is kept in the comment instead.

#include <optional>
#include <string>
#include <string_view>

namespace logbook {

// The Windows-1252 text in ASCII 32..126: accented letters folded to their
// plain letters (e -> e, ss for sharp s, AE for the ligature), curly quotes and
// dashes to their plain forms, anything else to "?".
std::string AsciiFolded(std::string_view text);

// A Maidenhead locator of 2, 4, 6 or 8 characters ("FN", "FN31", "FN31pr",
// "FN31pr12"), in either case.
bool IsLocator(std::string_view text);

// The IOTA reference "EU-005" of "EU005" or "EU-005", or nothing when the text
// is not a continent group and a three-digit number.
std::optional<std::string> IotaReference(std::string_view text);

// One of the fifty state codes the program knows.
bool IsKnownStateCode(std::string_view text);

// A frequency field's text as ADIF gives it: MHz and band.
struct AdifFrequency {
  std::string megahertz;
  std::string band;
};

// The frequency of a text in kHz ("14085", "3580.5") when it lies in an
// amateur band; a text that only lies in a band when read as MHz ("14.085")
// is taken as MHz. Surrounding blanks go, a decimal comma is a point
// ("14085,5") and a slashed zero a digit. Nothing when neither reading is in a band.
std::optional<AdifFrequency> FrequencyInBand(std::string_view text);

}  // namespace logbook
