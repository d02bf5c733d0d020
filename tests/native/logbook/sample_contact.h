#pragma once

#include "logbook/qso_record.h"

namespace logbooktest {

// A contact with every field filled.
inline logbook::QsoTexts Contact() {
  logbook::QsoTexts texts;
  texts.call = "W1AW";
  texts.name = "Hiram";
  texts.reportReceived = "579";
  texts.reportSent = "559";
  texts.frequency = "14085";
  texts.qth = "NEWINGTON";
  texts.state = "CT";
  texts.grid = "FN31";
  texts.iota = "NA001";
  texts.notes = "FIRST QSO";
  return texts;
}

}  // namespace logbooktest
