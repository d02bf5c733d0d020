#pragma once

#include "document/tessel_doc.h"

// Holds the document's lock for one scope. The settings the signal thread
// reads while it runs (frequencies, PSK mode, sideband, detector, squelch,
// AFC, display tab, push-to-talk port) are written under it.
class DocumentLock {
 public:
  explicit DocumentLock(CTesselDoc& document) : m_lock(document.m_lock) { EnterCriticalSection(&m_lock); }
  ~DocumentLock() { LeaveCriticalSection(&m_lock); }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

 private:
  CRITICAL_SECTION& m_lock;
};
