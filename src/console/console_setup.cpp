// What General Setup changes on the console.
#include "console/tessel_view.h"
#include "resource.h"

void CTesselView::SetQpskCaption(bool lowerSideband) {
  SetDlgItemTextA(m_hWnd, IDC_QPSK, lowerSideband ? "QPSK (lsb)" : "QPSK (usb)");
}
