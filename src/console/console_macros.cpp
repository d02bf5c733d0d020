// Sending and editing the macros of the current set.
#include "console/tessel_view.h"

void CTesselView::SendMacro(int k) {
  (void)k;
}

void CTesselView::EditMacro(int k) {
  (void)k;
}
