// The console's side of the signal engine's display and squelch meter: both
// lie over their 1 x 1 placeholders, the display restarts on every paint, and
// the status timer feeds the meter.
#include "console/console_values.h"
#include "console/tessel_view.h"
#include "document/document_lock.h"
#include "document/tessel_doc.h"
#include "psk/display/bin_frequency.h"
#include "psk/display/psk_display.h"
#include "psk/display/squelch_meter.h"
#include "resource.h"

void CTesselView::CreateDisplay() {
  m_display = std::make_unique<CSpectrumDisplay>();
  RECT client{};
  if (m_displayRect) GetClientRect(m_displayRect, &client);
  m_display->SetSize(client.left, client.top, client.right, client.bottom);
  const StationSettings& settings = *Document()->m_pSettings;
  m_display->SetDisplayTab(settings.displayTab);
  m_display->SetSlow(settings.slowDisplay != 0);
}

void CTesselView::CreateSquelchMeter() {
  RECT rect{};
  if (HWND place = GetDlgItem(m_hWnd, IDC_SQUELCH_POS)) {
    GetWindowRect(place, &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  }
  m_squelchMeter = std::make_unique<CSquelchMeter>();
  m_squelchMeter->Create(m_hWnd, rect, IDC_SQUELCH_POS);
  m_squelchMeter->SetThreshold(Document()->m_pSettings->squelchThreshold);
  m_squelchMeter->SetLevel(0);
}

void CTesselView::SetUpDisplay() {
  if (m_display && m_displayRect) m_display->SetUp(m_displayRect, m_hWnd, Document());
}

// A frequency view takes its stored centre bin and zoom.
void CTesselView::ShowViewInDisplay(int tab) {
  if (!m_display) return;
  m_display->SetDisplayTab(tab);
  if (!console::IsFrequencyView(tab)) return;
  const StationSettings::TabView& view = Document()->m_pSettings->tabViews[static_cast<size_t>(tab)];
  m_display->SetCentreBin(view.centre);
  m_display->SetZoom(view.zoom, true);
}

// The display's centre and zoom go back into the frequency view they belong to.
void CTesselView::SaveDisplayView(int tab) {
  if (!m_display || !console::IsFrequencyView(tab)) return;
  StationSettings::TabView& view = Document()->m_pSettings->tabViews[static_cast<size_t>(tab)];
  view.centre = m_display->CentreBin();
  view.zoom = m_display->Zoom();
}

void CTesselView::FeedSquelchMeter() {
  if (!m_squelchMeter) return;
  CTesselDoc& document = *Document();
  m_squelchMeter->SetLevel(document.m_signalQuality);
  // The demodulator reads the threshold inside the document's lock.
  const int threshold = m_squelchMeter->GetThreshold();
  if (threshold != document.m_pSettings->squelchThreshold) {
    DocumentLock lock(document);
    document.m_pSettings->squelchThreshold = threshold;
  }
}

void CTesselView::DestroyDisplay() { m_display.reset(); }
