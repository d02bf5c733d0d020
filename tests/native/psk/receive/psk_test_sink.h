#pragma once

#include <cstdint>
#include <string>

#include "psk/receive/psk_rx_context.h"

// Collects the characters the receiver hands over.
class RecordingSink : public PskCharacterSink {
 public:
  void OnPskCharacter(uint8_t character) override { text.push_back(static_cast<char>(character)); }

  std::string text;
};
