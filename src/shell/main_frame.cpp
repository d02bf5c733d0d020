#include "shell/main_frame.h"

#include "console/tessel_view.h"
#include "document/document_lock.h"
#include "document/tessel_doc.h"
#include "engine/engine_codes.h"
#include "engine/queued_characters.h"
#include "engine/view_modes.h"
#include "framework/app.h"
#include "framework/display_scale.h"
#include "framework/doc_template.h"
#include "framework/resource_strings.h"
#include "framework/window_dpi.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "psk/runtime/cpu_meter.h"
#include "psk/runtime/signal_thread_win32.h"
#include "resource.h"
#include "shell/audio_levels.h"
#include "shell/font_units.h"
#include "shell/level_control.h"
#include "shell/status_texts.h"

#include <commdlg.h>
#include <richedit.h>
#include <mmsystem.h>

#include <cstring>

#include <commctrl.h>

#include <algorithm>
#include <ctime>
#include <iterator>

namespace {
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
constexpr int kMenuPaneWidth = 16384;
constexpr UINT kIndicators[] = {ID_INDICATOR_TXSTATE, ID_INDICATOR_CPU, ID_INDICATOR_SPACER, ID_INDICATOR_FIXED,
                                ID_INDICATOR_CLOCK};
constexpr int kFixedPanes = 4;
const std::vector<UINT> kToolBarButtons = {ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                           ID_MMTTY_HELP};
constexpr char kToolBarEntry[] = "ToolBar";
constexpr char kStatusBarEntry[] = "StatusBar";

// Lets the operator choose a font and its colour; the height is kept as minus points.
bool ChooseFontAndColour(HWND owner, FontRecord& font, std::uint32_t& colour) {
  static_assert(sizeof(LOGFONTA) == sizeof(FontRecord));
  LOGFONTA logFont{};
  std::memcpy(&logFont, &font, sizeof logFont);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  logFont.lfHeight = font_units::PointsToPixelHeight(logFont.lfHeight, dpi);
  CHOOSEFONTA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpLogFont = &logFont;
  dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  dialog.rgbColors = colour;
  if (!ChooseFontA(&dialog)) return false;
  colour = dialog.rgbColors;
  logFont.lfHeight = font_units::PixelToPointsHeight(logFont.lfHeight, dpi);
  std::memcpy(static_cast<void*>(&font), &logFont, sizeof font);
  return true;
}

std::string Prompt(UINT id) {
  const std::string text = LoadResString(id);
  return text.substr(0, text.find('\n'));
}
}  // namespace

CMainFrame::CMainFrame() {
  m_commands.On(ID_MMTTY_SETUP, [this] { PostToEngine(engine::kOpenSetup, 1); });
  RegisterEngineCommands();
  m_commands.On(
      ID_STAY_ON_TOP,
      [this] {
        m_stayOnTop = !m_stayOnTop;
        ApplyStayOnTop();
      },
      [this](CCmdUI& ui) { ui.SetCheck(m_stayOnTop ? 1 : 0); });
  m_commands.On(
      ID_VIEW_TOOLBAR, [this] { ToggleBar(m_toolBar); },
      [this](CCmdUI& ui) { ui.SetCheck(IsWindowVisible(m_toolBar.m_hWnd) ? 1 : 0); });
  m_commands.On(
      ID_VIEW_STATUS_BAR, [this] { ToggleBar(m_statusBar); },
      [this](CCmdUI& ui) { ui.SetCheck(IsWindowVisible(m_statusBar.m_hWnd) ? 1 : 0); });
  m_commands.On(ID_GENERAL_SETUP, [this] { OnGeneralSetup(); });
  m_commands.On(ID_CONTEST, [this] { OnContest(); });
  RegisterWorkedBeforeCommands();
  RegisterCheckPartialCommands();
  m_commands.On(ID_RX_LEVEL, [this] { OnRxLevelAdjust(); });
  m_commands.On(ID_TX_LEVEL, [this] { OnTxLevelAdjust(); });
  for (UINT id : {ID_RECV_FONT, ID_XMIT_FONT, ID_XMIT_SENT_FONT}) m_commands.On(id, [this, id] { OnFontCommand(id); });
  for (UINT id : {ID_RECV_BKGND, ID_XMIT_BKGND}) m_commands.On(id, [this, id] { OnBackgroundCommand(id); });
  // The panes' and the console's commands that run whichever view is active
  // are added by their views as they are set up.
}

CTesselDoc* CMainFrame::Document() const {
  return static_cast<CTesselDoc*>(m_document);
}

bool CMainFrame::OnCreateClient(CCreateContext* context) {
  if (!m_splitter.CreateStatic(m_hWnd, kRowCount, ID_PANE_FIRST)) return false;
  if (!m_splitter.CreateView(kReceiveRow, new CRcvView, context->m_pCurrentDoc)) return false;
  if (!m_splitter.CreateView(kTransmitRow, new CXmitView(*this), context->m_pCurrentDoc)) return false;
  if (!m_splitter.CreateView(kConsoleRow, new CTesselView(*this), context->m_pCurrentDoc)) return false;
  return true;
}

bool CMainFrame::OnCreate() {
  m_engine.SetMainWindow(m_hWnd);
  if (!m_toolBar.Create(m_hWnd, ID_TOOLBAR_WINDOW, IDR_MAINFRAME, kToolBarButtons)) return false;
  if (!m_statusBar.Create(m_hWnd, ID_STATUS_BAR_WINDOW)) return false;
  if (!m_statusBar.SetIndicators(kIndicators, kFixedPanes)) return false;

  m_dpi = WindowDpi(m_hWnd);
  auto* console = static_cast<CFormView*>(m_splitter.GetPane(kConsoleRow));
  const SIZE form = console->TotalSize();
  m_savedPlacement.length = sizeof(WINDOWPLACEMENT);
  LoadBarState();
  const int minRow = display_scale::Scale(kMinRowHeight, m_dpi);

  const auto record = ParseWindowPos(AfxGetApp()->GetProfileString(kSettingsSection, kWindowPosEntry));
  if (record) {
    m_savedPlacement.flags = record->flags;
    m_savedPlacement.showCmd = static_cast<UINT>(ReachableShowCommand(record->showCommand));
    m_savedPlacement.ptMinPosition = POINT{record->minX, record->minY};
    m_savedPlacement.ptMaxPosition = POINT{record->maxX, record->maxY};
    m_savedPlacement.rcNormalPosition = RECT{record->left, record->top, record->right, record->bottom};
    m_stayOnTop = record->stayOnTop;
    for (int row = 0; row < kRowCount; ++row) m_splitter.SetRowInfo(row, record->rowHeights[row], minRow);
  } else {
    SizeForFirstStart(form);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_splitter.SetRowInfo(kConsoleRow, form.cy, minRow);
    m_splitter.SetRowInfo(kReceiveRow, (client.bottom - form.cy) / 2, minRow);
    m_splitter.SetRowInfo(kTransmitRow, (client.bottom - form.cy) / 3, minRow);
    m_savedPlacement.length = 0;
    m_stayOnTop = false;
    FollowSizeChanges();  // the console keeps the form's height from the start
  }
  SetActiveView(console);

  if (!m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) return false;
  m_fixedPaneCount = kFixedPanes;
  return true;
}

void CMainFrame::RecalcLayout() {
  // A minimised frame has no client area; its rows keep the restored layout.
  if (IsIconic(m_hWnd)) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  int top = 0;
  int bottom = client.bottom;
  if (m_toolBar.m_hWnd && IsWindowVisible(m_toolBar.m_hWnd)) {
    SendMessageA(m_toolBar.m_hWnd, TB_AUTOSIZE, 0, 0);
    RECT bar{};
    GetWindowRect(m_toolBar.m_hWnd, &bar);
    top = bar.bottom - bar.top;
  }
  if (m_statusBar.m_hWnd && IsWindowVisible(m_statusBar.m_hWnd)) {
    SendMessageA(m_statusBar.m_hWnd, WM_SIZE, 0, 0);
    m_statusBar.UpdateParts();
    RECT bar{};
    GetWindowRect(m_statusBar.m_hWnd, &bar);
    bottom -= bar.bottom - bar.top;
  }
  if (!m_splitter.m_hWnd) return;
  MoveWindow(m_splitter.m_hWnd, 0, top, client.right, std::max(0, bottom - top), TRUE);
  m_splitter.RecalcLayout();  // the rows may have changed without the size changing
  // The stored rows are laid out as they were kept; the window's later
  // changes of size go to the receive pane.
  if (m_activated && !m_splitter.HasResizeOrder()) {
    m_splitter.KeepCurrentHeights();
    FollowSizeChanges();
  }
}

void CMainFrame::FollowSizeChanges() {
  // A change of the window's height goes to the receive pane; the transmit
  // pane keeps its height and the console its form's, while there is room.
  m_splitter.SetResizeOrder({kReceiveRow, kTransmitRow, kConsoleRow});
}

void CMainFrame::ApplyStayOnTop() {
  SetWindowPos(m_hWnd, m_stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMainFrame::ToggleBar(CWnd& bar) {
  ShowWindow(bar.m_hWnd, IsWindowVisible(bar.m_hWnd) ? SW_HIDE : SW_SHOW);
  RecalcLayout();
}

void CMainFrame::LoadBarState() {
  const CWinApp* app = AfxGetApp();
  ShowWindow(m_toolBar.m_hWnd, app->GetProfileString(kBarStateSection, kToolBarEntry) == "1" ? SW_SHOW : SW_HIDE);
  ShowWindow(m_statusBar.m_hWnd,
             app->GetProfileString(kBarStateSection, kStatusBarEntry) == "0" ? SW_HIDE : SW_SHOW);
}

void CMainFrame::SaveBarState() {
  const CWinApp* app = AfxGetApp();
  app->WriteProfileString(kBarStateSection, kToolBarEntry, IsWindowVisible(m_toolBar.m_hWnd) ? "1" : "0");
  app->WriteProfileString(kBarStateSection, kStatusBarEntry, IsWindowVisible(m_statusBar.m_hWnd) ? "1" : "0");
}

void CMainFrame::SaveWindowPos() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(m_hWnd, &placement)) return;
  WindowPosRecord record;
  record.flags = placement.flags;
  if (IsZoomed(m_hWnd)) record.flags |= WPF_RESTORETOMAXIMIZED;
  record.showCommand = static_cast<int>(placement.showCmd);
  record.minX = placement.ptMinPosition.x;
  record.minY = placement.ptMinPosition.y;
  record.maxX = placement.ptMaxPosition.x;
  record.maxY = placement.ptMaxPosition.y;
  record.left = placement.rcNormalPosition.left;
  record.top = placement.rcNormalPosition.top;
  record.right = placement.rcNormalPosition.right;
  record.bottom = placement.rcNormalPosition.bottom;
  for (int row = 0; row < kRowCount; ++row) record.rowHeights[row] = m_splitter.GetRowHeight(row);
  record.stayOnTop = m_stayOnTop;
  AfxGetApp()->WriteProfileString(kSettingsSection, kWindowPosEntry, FormatWindowPos(record));
}

void CMainFrame::OnIdleUpdate() {
  if (m_toolBar.m_hWnd && IsWindowVisible(m_toolBar.m_hWnd)) m_toolBar.UpdateButtons(*this);
  if (!m_statusBar.m_hWnd || m_fixedPaneCount == 0) return;
  CTesselDoc* document = Document();
  const StationSettings* settings = document ? document->m_pSettings.get() : nullptr;
  const bool localTime = settings && settings->localTime;
  const std::time_t now = std::time(nullptr);
  const std::tm* converted = localTime ? std::localtime(&now) : std::gmtime(&now);
  if (!converted) return;
  const std::tm parts = *converted;
  const auto show = [this](int index, const std::string& text, const std::string& measured) {
    if (index < 0 || m_statusBar.GetPaneText(index) == text) return;
    UINT id = 0, style = 0;
    int width = 0;
    m_statusBar.GetPaneInfo(index, id, style, width);
    m_statusBar.SetPaneInfo(index, id, style, m_statusBar.TextWidth(measured));
    m_statusBar.SetPaneText(index, text);
  };
  const std::string clock = status_texts::Clock(parts, localTime);
  show(m_fixedPaneCount, clock, clock);
  if (m_menuOpen || m_toolBarPrompt) return;  // the first pane shows a prompt
  const int transmit = document ? document->m_transmitState.load() : 0;
  int demoMode = 0;
  if (settings) {
    // The signal thread switches demo mode on when there is no sound card.
    DocumentLock lock(*document);
    demoMode = settings->demoMode;
  }
  const std::string state = status_texts::TransmitState(transmit, demoMode != 0, EngineCondition());
  const int cpuPercent = CpuMeter::Process().Percent(document && document->m_fastDemo.load() != 0);
  const std::string first = FirstPaneText(state, transmit);
  show(m_statusBar.CommandToIndex(ID_INDICATOR_TXSTATE), first, first);
  show(m_statusBar.CommandToIndex(ID_INDICATOR_CPU), status_texts::Cpu(cpuPercent), status_texts::kCpuWidthSample);
  show(m_statusBar.CommandToIndex(ID_INDICATOR_SPACER), status_texts::kSpacer, status_texts::kSpacer);
}

void CMainFrame::OnInitMenuPopupForStatus() {
  if (!m_menuOpen || m_menuPaneWidth != -1) return;
  UINT id = 0, style = 0;
  int width = 0;
  m_statusBar.GetPaneInfo(0, id, style, width);
  m_menuPaneId = id;
  m_menuPaneStyle = style;
  m_menuPaneWidth = width;
  m_statusBar.SetPaneInfo(0, id, CStatusBar::kNoBorders | CStatusBar::kStretch, kMenuPaneWidth);
}

void CMainFrame::OnMenuSelect(UINT id, UINT flags, HMENU menu) {
  if (flags == 0xFFFF && menu == nullptr) {
    OnMenuClosed();
    return;
  }
  m_menuOpen = true;
  const bool command = !(flags & (MF_POPUP | MF_SEPARATOR));
  m_statusBar.SetPaneText(0, command ? Prompt(id) : std::string());
}

// Whatever path the menu took (a popup, a top-level command, a tapped Alt),
// the first pane gets its layout back and the idle refresh its panes.
void CMainFrame::OnMenuClosed() {
  if (!m_menuOpen && m_menuPaneWidth == -1) return;
  m_menuOpen = false;
  if (m_menuPaneWidth != -1) {
    m_statusBar.SetPaneInfo(0, m_menuPaneId, m_menuPaneStyle, m_menuPaneWidth);
    m_menuPaneWidth = -1;
  }
  m_statusBar.SetPaneText(0, " ");  // the next idle pass writes the state again
}

void CMainFrame::ForEachView(void (*action)(CView*)) {
  for (int row = 0; row < m_splitter.RowCount(); ++row) {
    if (CView* view = m_splitter.GetPane(row)) action(view);
  }
}

void CMainFrame::ActivateFrame(int showCommand) {
  if (!m_activated && m_savedPlacement.length == sizeof(WINDOWPLACEMENT)) {
    showCommand = static_cast<int>(m_savedPlacement.showCmd);
    AfxGetApp()->m_nCmdShow = showCommand;
    m_savedPlacement.showCmd = static_cast<UINT>(showCommand);
    // A placement stored on a larger screen, or at a larger scale, opens
    // whole on the work area.
    const RECT& stored = m_savedPlacement.rcNormalPosition;
    const display_scale::Rect fitted = display_scale::ReachableStoredRect(ScaleRect(stored), ScaleRect(WorkAreaNear(stored)));
    m_savedPlacement.rcNormalPosition = RECT{fitted.left, fitted.top, fitted.right, fitted.bottom};
    SetWindowPlacement(m_hWnd, &m_savedPlacement);
  } else if (!m_activated) {
    AfxGetApp()->m_nCmdShow = showCommand;
  }
  CFrameWnd::ActivateFrame(showCommand);
  if (m_activated) return;
  m_activated = true;
  RecalcLayout();
  StartWorkedBefore();
  StartCheckPartial();
  if (CTesselDoc* document = Document(); document && document->m_pSettings) {
    m_engineProcess.StartForViewMode(document->m_pSettings->engineViewMode);
  }
}

void CMainFrame::OnClose() {
  // First of all the transmitter is unkeyed, even while the close waits for an
  // engine routine; the signal thread also ends before the settings are
  // written and the panes it posts to go.
  StopSignalThread();
  if (m_engineProcess.Defer(m_hWnd, WM_CLOSE)) return;  // carried out once the engine routine returns
  SaveWindowPos();
  SaveBarState();
  m_engineProcess.CloseAtExit();
  CFrameWnd::OnClose();
}

// Windows is ending the session: the process may end without a close, so
// the transmitter is unkeyed and everything a close saves is saved now.
// MMTTY is left to the session's end.
void CMainFrame::OnEndSession() {
  StopSignalThread();
  SaveWindowPos();
  SaveBarState();
  if (CTesselDoc* document = Document()) document->OnCloseDocument();
}

void CMainFrame::StopSignalThread() {
  if (CSignalThread* signal = SignalThread()) signal->Stop();
}

status_texts::Engine CMainFrame::EngineCondition() const {
  const CSignalThread* signal = SignalThread();
  if (signal && signal->EndedOnItsOwn()) return status_texts::Engine::kStopped;
  if (signal && signal->SoundCardFailed()) return status_texts::Engine::kSoundError;
  return status_texts::Engine::kRunning;
}

CSignalThread* CMainFrame::SignalThread() const {
  CTesselDoc* document = Document();
  return document && document->m_pConsole ? document->m_pConsole->SignalThread() : nullptr;
}

PaneConsole* CMainFrame::Console() const {
  CTesselDoc* document = Document();
  return document ? document->m_pConsole : nullptr;
}

void CMainFrame::UpdateTitle() {
  CTesselDoc* document = Document();
  const std::string call = document && document->m_pSettings ? document->m_pSettings->callSign : std::string();
  SetText(AppTitle() + kTitleVersion + call);
}

void CMainFrame::OnEngineCharacter(unsigned char character) {
  CTesselDoc* document = Document();
  if (!document || !document->m_pRcvEdit) return;
  // The characters already waiting behind this one are shown with it.
  constexpr std::size_t kMostAtOnce = 4096;
  std::string characters(1, static_cast<char>(character));
  MSG other{};
  const bool otherTaken = TakeQueuedCharacters(m_hWnd, UseSlashZero(), characters, kMostAtOnce, other);
  document->m_pRcvEdit->AppendAll(characters);
  // The engine message that ended the run is handled in its turn.
  if (otherTaken) m_engine.OnEngineMessage(other.wParam, other.lParam, *this);
}

void CMainFrame::OnEngineTransmitState(int state) {
  CTesselDoc* document = Document();
  if (!document || !document->m_pConsole) return;
  if (state == 1) {
    document->m_pConsole->Xmit();
  } else {
    document->m_pConsole->Rcve();
  }
}

void CMainFrame::OnEngineFrequency(const std::string& text) {
  if (CTesselDoc* document = Document(); document && document->m_pConsole) document->m_pConsole->ShowFrequency(text);
}

int CMainFrame::TransmitState() const {
  CTesselDoc* document = Document();
  return document ? document->m_transmitState.load() : 0;
}

bool CMainFrame::UseSlashZero() const {
  CTesselDoc* document = Document();
  return document && document->m_pSettings && document->m_pSettings->slashZero == 1;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == EngineLink::Message()) return m_engine.OnEngineMessage(wParam, lParam, *this);
  switch (msg) {
    case WM_USER:
      m_engine.OnUserMessage(lParam);
      break;
    case WM_INITMENUPOPUP:
      OnInitMenuPopupForStatus();
      break;
    case WM_MENUSELECT:
      OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
      break;
    case WM_SYSCOMMAND:
      if (OnEngineSysCommand(wParam, lParam)) return 0;
      break;
    case WM_MOVING:
      OnEngineMoving();
      break;
    case WM_EXITMENULOOP:
      OnMenuClosed();
      break;
    case WM_NOTIFY:
      if (lParam && OnToolBarNotify(*reinterpret_cast<const NMHDR*>(lParam))) return 0;
      break;
    case WM_ENDSESSION:
      if (wParam) OnEndSession();
      return 0;
    case kDpiChanged:
      if (lParam) OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}

void CMainFrame::OnRxLevelAdjust() {
  const int device = audio_levels::DeviceNumber(EngineProcess::ReadEngineIni().soundDevice);
  const UINT inputs = std::min<UINT>(waveInGetNumDevs(), audio_levels::kMaxInputDevices);
  for (UINT i = 0; i < inputs; ++i) {
    WAVEINCAPSA caps{};
    if (waveInGetDevCapsA(i, &caps, sizeof caps) != MMSYSERR_NOERROR) continue;
    if (std::string(caps.szPname) == audio_levels::kCodecDeviceName) {
      m_codecDeviceName = caps.szPname;
      m_codecDeviceNumber = static_cast<int>(i);
    }
  }
  const std::optional<int> codec =
      m_codecDeviceName.empty() ? std::nullopt : std::optional<int>(m_codecDeviceNumber);
  const audio_levels::RxAction action = audio_levels::RxLevelAction(device, codec);
  if (action.showNotice) MessageBoxA(m_hWnd, LoadResString(IDS_SIGNALINK_NOTICE).c_str(), AppTitle().c_str(), MB_OK);
  if (action.commandLine) level_control::LaunchLevelControl(*action.commandLine, true);
}

void CMainFrame::OnTxLevelAdjust() {
  const int device = audio_levels::DeviceNumber(EngineProcess::ReadEngineIni().soundOutDevice);
  if (const auto command = audio_levels::TxLevelCommand(device)) level_control::LaunchLevelControl(*command, false);
}

void CMainFrame::ApplyReceiveFonts() {
  CTesselDoc* document = Document();
  if (document && document->m_pRcvEdit) document->m_pRcvEdit->ApplySettingsFonts(*document->m_pSettings);
}

void CMainFrame::ApplyTransmitFonts() {
  CTesselDoc* document = Document();
  if (document && document->m_pXmitEdit) document->m_pXmitEdit->ApplySettingsFonts(*document->m_pSettings);
}

void CMainFrame::OnFontCommand(UINT id) {
  CTesselDoc* document = Document();
  if (!document || !document->m_pSettings) return;
  StationSettings& s = *document->m_pSettings;
  switch (id) {
    case ID_RECV_FONT:
      if (ChooseFontAndColour(m_hWnd, s.receiveFont, s.receiveColour)) ApplyReceiveFonts();
      break;
    case ID_XMIT_FONT:
      if (ChooseFontAndColour(m_hWnd, s.transmitFont, s.transmitColour)) ApplyTransmitFonts();
      break;
    case ID_XMIT_SENT_FONT:
      if (ChooseFontAndColour(m_hWnd, s.sentFont, s.sentColour)) {
        ApplyTransmitFonts();
        ApplyReceiveFonts();
      }
      break;
    default:
      break;
  }
}

void CMainFrame::OnBackgroundCommand(UINT id) {
  CTesselDoc* document = Document();
  if (!document || !document->m_pSettings) return;
  const bool receive = id == ID_RECV_BKGND;
  std::uint32_t& stored = receive ? document->m_pSettings->receiveBackground : document->m_pSettings->transmitBackground;
  static COLORREF customColours[16] = {};
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = m_hWnd;
  dialog.rgbResult = stored;
  dialog.lpCustColors = customColours;
  dialog.Flags = CC_RGBINIT;
  if (!ChooseColorA(&dialog)) return;
  stored = dialog.rgbResult;
  HWND pane = receive ? document->m_hRcvWnd : document->m_hXmitWnd;
  if (pane) SendMessageA(pane, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(stored));
}
