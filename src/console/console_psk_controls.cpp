// The signal engine's controls on the console form. They are never shown,
// but the keyboard, the spins, the display rectangle and the status timer
// still reach them, and their values follow the station settings.
#include <iterator>
#include <string>

#include "console/console_values.h"
#include "console/tessel_view.h"
#include "document/document_lock.h"
#include "document/tessel_doc.h"
#include "framework/resource_strings.h"
#include "psk/display/bin_frequency.h"
#include "psk/display/display_bins.h"
#include "psk/display/psk_display.h"
#include "resource.h"

namespace {

constexpr const char* kTabTitles[] = {"Spectrum", "Waterfall", "Input", "Data Sync"};
constexpr char kQpskUpper[] = "QPSK (usb)";
constexpr char kQpskLower[] = "QPSK (lsb)";

int ReadNumber(HWND form, int id, int fallback) {
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(form, id, &ok, TRUE);
  return ok ? static_cast<int>(value) : fallback;
}

// A control set to what it already shows still repaints and notifies the
// form. The status timer refreshes these controls whenever the AFC moves the
// receive frequency (every few seconds even on noise), so only what differs
// is set.
void ShowText(HWND item, const std::string& text) {
  if (!item) return;
  char shown[256] = {};
  GetWindowTextA(item, shown, sizeof shown);
  if (text != shown) SetWindowTextA(item, text.c_str());
}

void ShowNumber(HWND item, int value) { ShowText(item, std::to_string(value)); }

void ShowChecked(HWND item, bool checked) {
  if (!item) return;
  const LRESULT state = checked ? BST_CHECKED : BST_UNCHECKED;
  if (SendMessageA(item, BM_GETCHECK, 0, 0) != state) SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void ShowEnabled(HWND item, bool enabled) {
  if (item && (IsWindowEnabled(item) != FALSE) != enabled) EnableWindow(item, enabled ? TRUE : FALSE);
}

}  // namespace

void CTesselView::RegisterPskCommands() {
  m_commands.On(IDC_AFC, [this] {
    ReadPskControls();
    {
      DocumentLock lock(*Document());
      Document()->m_pSettings->afc = m_afc ? 1 : 0;
    }
    ResetAfcText();
  });
  m_commands.On(IDC_SLOW, [this] {
    ReadPskControls();
    Document()->m_pSettings->slowDisplay = m_slowDisplay ? 1 : 0;
    if (m_display) m_display->SetSlow(m_slowDisplay);
  });
  // Hidden radios do not uncheck each other: the one clicked sets the mode.
  for (const UINT id : {IDC_QPSK, IDC_BPSK}) {
    m_commands.On(id, [this, id] {
      ReadPskControls();
      m_pskModeIndex = id == IDC_QPSK ? 0 : 1;
      {
        DocumentLock lock(*Document());
        Document()->m_pSettings->pskMode = m_pskModeIndex;
      }
      RefreshPskControls();
    });
  }
  m_commands.On(IDC_NET, [this] {
    ReadPskControls();
    StationSettings& settings = *Document()->m_pSettings;
    settings.net = m_net ? 1 : 0;
    if (m_net) {
      StoreTransmitFrequency(m_rxFrequency);
      RefreshPskControls();
    }
  });
  // "T/R  F5": no action.
  m_commands.On(IDC_TR_BUTTON, [] {});
}

void CTesselView::LoadPskValues() {
  const StationSettings& settings = *Document()->m_pSettings;
  m_rxFrequency = settings.receiveFrequency;
  m_txFrequency = settings.transmitFrequency;
  m_pskModeIndex = settings.pskMode;
  m_afc = settings.afc != 0;
  m_net = settings.net != 0;
  m_slowDisplay = settings.slowDisplay != 0;
  RefreshPskControls();
  SetQpskCaption(settings.lowerSideband != 0);
}

void CTesselView::SetQpskCaption(bool lowerSideband) {
  SetDlgItemTextA(m_hWnd, IDC_QPSK, lowerSideband ? kQpskLower : kQpskUpper);
}

void CTesselView::RefreshPskControls() {
  ShowNumber(PskControl(IDC_RX_FREQ), m_rxFrequency);
  ShowNumber(PskControl(IDC_TX_FREQ), m_txFrequency);
  ShowChecked(PskControl(IDC_QPSK), m_pskModeIndex == 0);
  ShowChecked(PskControl(IDC_BPSK), m_pskModeIndex == 1);
  ShowChecked(PskControl(IDC_AFC), m_afc);
  ShowChecked(PskControl(IDC_NET), m_net);
  ShowChecked(PskControl(IDC_SLOW), m_slowDisplay);
}

HWND CTesselView::PskControl(int id) {
  if (const auto found = m_pskControls.find(id); found != m_pskControls.end()) return found->second;
  HWND item = GetDlgItem(m_hWnd, id);
  if (item) m_pskControls.emplace(id, item);
  return item;
}

void CTesselView::ReadPskControls() {
  m_rxFrequency = ReadNumber(m_hWnd, IDC_RX_FREQ, m_rxFrequency);
  m_txFrequency = ReadNumber(m_hWnd, IDC_TX_FREQ, m_txFrequency);
  if (IsDlgButtonChecked(m_hWnd, IDC_QPSK) == BST_CHECKED) m_pskModeIndex = 0;
  if (IsDlgButtonChecked(m_hWnd, IDC_BPSK) == BST_CHECKED) m_pskModeIndex = 1;
  m_afc = IsDlgButtonChecked(m_hWnd, IDC_AFC) == BST_CHECKED;
  m_net = IsDlgButtonChecked(m_hWnd, IDC_NET) == BST_CHECKED;
  m_slowDisplay = IsDlgButtonChecked(m_hWnd, IDC_SLOW) == BST_CHECKED;
}

void CTesselView::SetUpDisplayTabs() {
  StationSettings& settings = *Document()->m_pSettings;
  m_frequencyView = console::IsFrequencyView(settings.displayTab);
  ShowViewInDisplay(settings.displayTab);
  MoveDisplayMarker();
  HWND tabs = GetDlgItem(m_hWnd, IDC_DISPLAY_TAB);
  for (int i = 0; i < static_cast<int>(std::size(kTabTitles)); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kTabTitles[i]);
    SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(settings.displayTab), 0);
  m_previousTab = settings.displayTab;
}

void CTesselView::ClearEditFlags() {
  m_rxEditing = false;
  m_txEditing = false;
}

void CTesselView::ResetAfcText() {
  if (IsDlgButtonChecked(m_hWnd, IDC_AFC) == BST_CHECKED) {
    SetDlgItemTextA(m_hWnd, IDC_AFC, LoadResString(IDS_AFC_CHECKED).c_str());
  }
}

void CTesselView::StoreReceiveFrequency() {
  CTesselDoc& document = *Document();
  DocumentLock lock(document);
  document.m_pSettings->receiveFrequency = m_rxFrequency;
}

void CTesselView::StoreTransmitFrequency(int hz) {
  m_txFrequency = hz;
  CTesselDoc& document = *Document();
  DocumentLock lock(document);
  document.m_pSettings->transmitFrequency = hz;
}

void CTesselView::ReceiveFrequencyStep(int deltaHz) {
  if (m_rxEditing || m_txEditing) return;
  m_rxFrequency = console::ClampFrequency(m_rxFrequency + deltaHz);
  StoreReceiveFrequency();
  RefreshPskControls();
  MoveDisplayMarker();
}

// The status timer follows the frequency steering of the signal thread. The
// value is read and written under one lock, so a step taken meanwhile stays.
void CTesselView::FollowReceiveFrequency() {
  if (m_rxEditing || m_txEditing) return;
  {
    DocumentLock lock(*Document());
    int& stored = Document()->m_pSettings->receiveFrequency;
    if (stored == m_rxFrequency) return;
    m_rxFrequency = console::ClampFrequency(stored);
    stored = m_rxFrequency;
  }
  RefreshPskControls();
  MoveDisplayMarker();
}

void CTesselView::OnFrequencyEditFocus(UINT id, bool gained) {
  if (id != IDC_RX_FREQ && id != IDC_TX_FREQ) return;
  if (gained) {
    (id == IDC_RX_FREQ ? m_rxEditing : m_txEditing) = true;
    return;
  }
  ReadPskControls();
  if (id == IDC_RX_FREQ) {
    m_rxFrequency = console::ClampFrequency(m_rxFrequency);
    StoreReceiveFrequency();
    RefreshPskControls();
    MoveDisplayMarker();
  } else {
    StoreTransmitFrequency(console::ClampFrequency(m_txFrequency));
    RefreshPskControls();
  }
  ClearEditFlags();
}

bool CTesselView::OnPskNotify(NMHDR* header) {
  if (!header) return false;
  if (header->code == UDN_DELTAPOS) {
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    switch (header->idFrom) {
      case IDC_RX_SPIN:
        ReceiveFrequencyStep(-delta);
        ClearEditFlags();
        ResetAfcText();
        return true;
      case IDC_TX_SPIN:
        StoreTransmitFrequency(console::ClampFrequency(m_txFrequency - delta));
        RefreshPskControls();
        return true;
      case IDC_ZOOM_SPIN:
        Zoom(-delta);
        return true;
      default:
        return false;
    }
  }
  if (header->idFrom == IDC_DISPLAY_TAB && header->code == TCN_SELCHANGING) {
    OnTabChanging();
    return true;
  }
  if (header->idFrom == IDC_DISPLAY_TAB && header->code == TCN_SELCHANGE) {
    OnTabChanged();
    return true;
  }
  return false;
}

void CTesselView::Zoom(int step) {
  StationSettings& settings = *Document()->m_pSettings;
  const int tab = settings.displayTab;
  // Only the frequency views have a zoom to keep.
  if (!console::IsFrequencyView(tab)) return;
  const int zoom = console::ClampZoom(settings.tabViews[static_cast<size_t>(tab)].zoom + step);
  if (m_display) m_display->SetZoom(zoom, true);
  settings.tabViews[static_cast<size_t>(tab)].zoom = zoom;
  UpdateScaleLabels();
}

void CTesselView::OnTabChanging() {
  m_previousTab = Document()->m_pSettings->displayTab;
  SaveDisplayView(m_previousTab);
}

void CTesselView::OnTabChanged() {
  StationSettings& settings = *Document()->m_pSettings;
  const int tab = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_DISPLAY_TAB, TCM_GETCURSEL, 0, 0));
  if (tab < 0 || tab >= static_cast<int>(std::size(kTabTitles))) return;
  {
    DocumentLock lock(*Document());  // the signal thread reads the tab every block
    settings.displayTab = tab;
  }
  m_frequencyView = console::IsFrequencyView(tab);
  ShowViewInDisplay(tab);
  if (m_display) m_display->ClearValues();
  MoveDisplayMarker();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTesselView::UpdateScaleLabels() {
  const StationSettings& settings = *Document()->m_pSettings;
  const int tab = settings.displayTab;
  const int zoom = console::IsFrequencyView(tab) ? settings.tabViews[static_cast<size_t>(tab)].zoom : 0;
  RECT display{};
  if (m_displayRect) GetClientRect(m_displayRect, &display);
  // The display object reports its first and last bin; until then, its whole range.
  const int firstBin = m_display ? m_display->FirstBin() : spectrum::kLowestBin;
  const int lastBin = m_display ? m_display->LastBin() : spectrum::kHighestBin;
  const console::ScaleLabels labels = console::ScaleLabelsFor(tab, psk::HzFromBin(firstBin), psk::HzFromBin(lastBin),
                                                              zoom, display.right - display.left);
  ShowText(PskControl(IDC_SCALE_MIN), labels.low);
  ShowText(PskControl(IDC_SCALE_MAX), labels.high);
  ShowText(PskControl(IDC_ZOOM_LABEL), labels.zoom);
  ShowEnabled(PskControl(IDC_ZOOM_SPIN), labels.zoomControlsEnabled);
  ShowEnabled(PskControl(IDC_SLOW), labels.zoomControlsEnabled);
}

void CTesselView::MoveDisplayMarker() {
  // The marker goes to the receive frequency; the window follows only when
  // it left it, and the scale labels follow the window.
  if (m_display) {
    m_display->SetCentreBin(psk::BinFromHz(m_rxFrequency));
    m_display->SetZoom(m_display->Zoom(), false);
  }
  UpdateScaleLabels();
}

bool CTesselView::InDisplayRect(POINT clientPoint) const {
  return m_display && m_display->PointInDisplay(clientPoint.x, clientPoint.y);
}

bool CTesselView::OnSetCursor(HWND hwnd, UINT hitTest) {
  if (hwnd != m_hWnd || hitTest != HTCLIENT || !m_frequencyView) return false;
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(m_hWnd, &point);
  SetCursor(InDisplayRect(point) ? m_crossCursor : m_classCursor);
  return true;
}

void CTesselView::OnFormClick(POINT clientPoint) {
  if (InDisplayRect(clientPoint)) {
    ClearEditFlags();
    ResetAfcText();
    // The display moves its marker to the point and reports the bin under it.
    m_display->Click(clientPoint.x);
    const int hz = psk::HzFromBin(m_display->CentreBin());
    CTesselDoc& document = *Document();
    DocumentLock lock(document);
    document.m_pSettings->receiveFrequency = hz;
  }
  // A click on the form's empty space leaves the focus where the operator had it.
  if (!IsChild(GetAncestor(m_hWnd, GA_ROOT), GetFocus())) SetFocus(m_hWnd);
}
