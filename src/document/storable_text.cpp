#include "document/storable_text.h"

#include "document/settings_file.h"

std::string StorableText(const std::string& text, std::size_t limit) {
  std::string kept;
  for (const char c : text) {
    if (c != kStringTerminator) kept += c;
  }
  if (kept.size() > limit) kept.resize(limit);
  return kept;
}
