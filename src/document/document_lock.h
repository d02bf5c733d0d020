#pragma once

#include "document/tessel_doc.h"
#include "framework/critical_section_lock.h"

// Holds the document's lock for one scope. The settings the signal thread
// reads while it runs (frequencies, PSK mode, sideband, detector, squelch,
// AFC, display tab, push-to-talk port) are written under it.
class DocumentLock : public CriticalSectionLock {
 public:
  explicit DocumentLock(CTesselDoc& document) : CriticalSectionLock(document.m_lock) {}
};
