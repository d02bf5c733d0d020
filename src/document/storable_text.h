#pragma once

#include <cstddef>
#include <string>

// A text as the settings file can hold it: without the file's 0x05
// separator, and no longer than `limit` bytes.
std::string StorableText(const std::string& text, std::size_t limit);
