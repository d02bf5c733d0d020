#include "console/tessel_view.h"

#include "document/tessel_doc.h"

// Stops the signal thread, stores the new clock adjust and starts the thread again.
void CTesselView::RestartSignalThread(int clockAdjust) {
  Document()->m_pSettings->clockAdjust = clockAdjust;
}
