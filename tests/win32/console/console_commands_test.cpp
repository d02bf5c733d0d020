// Xmit, Rcve, Abort Now, the engine's transmit reports, the status timer and
// Clear QSO Info on the real console.
#include "console_fixture.h"

#include "support/operator_script.h"
#include "document/station_settings.h"

#include "resource.h"

namespace consoletest {
namespace {

using Codes = std::vector<std::int32_t>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ConsoleCommands : public ConsoleTest {};

std::string ItemText(HWND window, int id) {
  char text[256] = {};
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

bool Topmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// A right-click on F3, a new title and text, OK: the macro and its caption
// change, the form shows its stored values again, and the main window is
// on top only while the dialog is open.
TEST_F(ConsoleCommands, MacroSetupOkStoresTheMacroAndRefreshesTheForm) {
  HWND frame = GetAncestor(Console().m_hWnd, GA_ROOT);
  SetDlgItemTextA(Console().m_hWnd, IDC_RX_FREQ, "1234");  // typed, not yet taken
  std::string title;
  bool topmostWhileOpen = false;
  testsupport::OperatorScript script({[&](HWND box) {
    char text[64] = {};
    GetWindowTextA(box, text, sizeof text);
    title = text;
    topmostWhileOpen = Topmost(frame);
    SetDlgItemTextA(box, IDC_MACRO_TITLE, "QTH");
    SetDlgItemTextA(box, IDC_MACRO_TEXT, "QTH is Boston 'stop'");
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  }});
  HWND button = Control(static_cast<int>(CTesselView::kMacroButtonIds[2]));
  SendMessageA(Console().m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), MAKELPARAM(-1, -1));
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(title, "F3 Set 1   Macro Setup Menu");
  EXPECT_EQ(m_doc->m_pSettings->macroTitles[2], "QTH");
  EXPECT_EQ(m_doc->m_pSettings->macroTexts[2], "QTH is Boston 'stop'");
  char caption[64] = {};
  GetWindowTextA(button, caption, sizeof caption);
  EXPECT_STREQ(caption, "F3=QTH");
  EXPECT_EQ(ItemText(Console().m_hWnd, IDC_RX_FREQ), "1000");
  EXPECT_TRUE(topmostWhileOpen);
  EXPECT_FALSE(Topmost(frame));
}

TEST_F(ConsoleCommands, XmitFromReceiveMarksFocusesAndTellsTheEngine) {
  Console().Xmit();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Started"));
  EXPECT_EQ(GetFocus(), m_doc->m_hXmitWnd);
  EXPECT_EQ(TransmitCodes(), Codes{2});
}

TEST_F(ConsoleCommands, XmitWhileTransmittingOnlyTellsTheEngineAgain) {
  Console().Xmit();
  SetFocus(FieldWindow(CTesselDoc::kCtlName));
  const std::string shown = Text(m_doc->m_hRcvWnd);
  Console().Xmit();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_EQ(Text(m_doc->m_hRcvWnd), shown);
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlName));
  EXPECT_EQ(TransmitCodes(), (Codes{2, 2}));
}

TEST_F(ConsoleCommands, RcveFromTransmitMarksRemovesSentTextAndTellsTheEngine) {
  Console().Xmit();
  InsertAtEnd(m_doc->m_hXmitWnd, "CQ DE K6XYZ");
  Transmit().SendUnsent();
  InsertAtEnd(m_doc->m_hXmitWnd, " K");
  Console().Rcve();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Ended"));
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), " K");
  EXPECT_EQ(GetFocus(), m_doc->m_hRcvWnd) << "xmit " << m_doc->m_hXmitWnd;
  EXPECT_EQ(TransmitCodes(), (Codes{2, 1}));
}

TEST_F(ConsoleCommands, RcveWhileReceivingFocusesTheReceivePaneWithoutAMarker) {
  SetFocus(FieldWindow(CTesselDoc::kCtlCall));
  Console().Rcve();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_EQ(Text(m_doc->m_hRcvWnd), "");
  EXPECT_EQ(GetFocus(), m_doc->m_hRcvWnd);
  EXPECT_EQ(TransmitCodes(), Codes{1});
}

TEST_F(ConsoleCommands, AbortWhileReceivingNeverStartsATransmission) {
  SetFocus(FieldWindow(CTesselDoc::kCtlQth));
  Console().AbortNow();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_EQ(Text(m_doc->m_hRcvWnd), "");
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlQth));
  EXPECT_EQ(TransmitCodes(), Codes{0});
  Console().AbortNow();
  EXPECT_EQ(m_doc->m_transmitState, 0);
}

TEST_F(ConsoleCommands, AbortWhileTransmittingEndsLikeRcveButKeepsTheFocus) {
  Console().Xmit();
  InsertAtEnd(m_doc->m_hXmitWnd, "RYRYRY");
  Transmit().SendUnsent();
  InsertAtEnd(m_doc->m_hXmitWnd, "73");
  SetFocus(FieldWindow(CTesselDoc::kCtlNotes));
  Console().AbortNow();
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Ended"));
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "73");
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlNotes));
  EXPECT_EQ(TransmitCodes(), (Codes{2, 0}));
}

TEST_F(ConsoleCommands, TheButtonsRunTheirCommands) {
  const struct {
    int id;
    int stateAfter;
    Codes codes;
  } cases[] = {{IDC_XMIT, 1, {2}}, {IDC_ABORT_NOW, 0, {0}}, {IDC_XMIT, 1, {2}}, {IDC_RCVE, 0, {1}}};
  for (const auto& c : cases) {
    m_engine.Forget();
    SendMessageA(Control(c.id), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(m_doc->m_transmitState, c.stateAfter) << c.id;
    EXPECT_EQ(TransmitCodes(), c.codes) << c.id;
  }
}

TEST_F(ConsoleCommands, EngineTransmitReportsRunXmitAndRcve) {
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8004, 1);
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Started"));
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8004, 0);
  EXPECT_EQ(m_doc->m_transmitState, 0);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Ended"));
  SendMessageA(m_frame->m_hWnd, engineMessage, 0x8004, 2);  // not a state
  EXPECT_EQ(m_doc->m_transmitState, 0);
  Pump();
  EXPECT_EQ(TransmitCodes(), (Codes{2, 1}));
}

TEST_F(ConsoleCommands, StatusTimerPressesXmitForAStartRequest) {
  m_doc->m_startRequest = 1;
  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return m_doc->m_startRequest == 0; }, 5000));
  const ULONGLONG waited = GetTickCount64() - start;
  Pump();
  EXPECT_EQ(m_doc->m_transmitState, 1);
  EXPECT_TRUE(Contains(Text(m_doc->m_hRcvWnd), "<<TX Started"));
  EXPECT_EQ(TransmitCodes(), Codes{2});
  RecordProperty("start_request_ms", static_cast<int>(waited));
}

TEST_F(ConsoleCommands, ClearRxAndClearTxEmptyThePanes) {
  AppendAll("CQ CQ");
  InsertAtEnd(m_doc->m_hXmitWnd, "DE K6XYZ");
  SendMessageA(Control(IDC_CLEAR_RX), BM_CLICK, 0, 0);
  EXPECT_EQ(Text(m_doc->m_hRcvWnd), "");
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "DE K6XYZ");
  SendMessageA(Control(IDC_CLEAR_TX), BM_CLICK, 0, 0);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "");
}

// Default 599 is on in the default settings.
TEST_F(ConsoleCommands, ReportsStartAt599) {
  EXPECT_EQ(Field(CTesselDoc::kCtlRstr).GetText(), "599");
  EXPECT_EQ(Field(CTesselDoc::kCtlRsts).GetText(), "599");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRstr], "599");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRsts], "599");
}

void FillEveryField(CTesselDoc& document, const std::string& rstr, const std::string& rsts) {
  const struct {
    int control;
    const char* text;
  } values[] = {{CTesselDoc::kCtlCall, "W1AW"},   {CTesselDoc::kCtlName, "Hiram"}, {CTesselDoc::kCtlFreq, "14085"},
                {CTesselDoc::kCtlQth, "Newington"}, {CTesselDoc::kCtlState, "CT"}, {CTesselDoc::kCtlGrid, "FN31"},
                {CTesselDoc::kCtlIota, "NA-001"},   {CTesselDoc::kCtlNotes, "tnx"}};
  for (const auto& v : values) document.m_pFields[static_cast<size_t>(v.control)]->SetText(v.text);
  document.m_pFields[CTesselDoc::kCtlRstr]->SetText(rstr);
  document.m_pFields[CTesselDoc::kCtlRsts]->SetText(rsts);
}

TEST_F(ConsoleCommands, ClearQsoInfoWithDefault599PutsTheReportsBackTo599) {
  const struct {
    const char *rstr, *rsts;
  } cases[] = {{"579", "599"}, {"599", "579"}, {"579", "589"}, {"599", "599"}, {"", ""}};
  for (const auto& c : cases) {
    FillEveryField(*m_doc, c.rstr, c.rsts);
    ASSERT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRstr], c.rstr);
    SendMessageA(Control(IDC_CLEAR_QSO), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Field(CTesselDoc::kCtlRstr).GetText(), "599") << c.rstr << "/" << c.rsts;
    EXPECT_EQ(Field(CTesselDoc::kCtlRsts).GetText(), "599") << c.rstr << "/" << c.rsts;
    EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRstr], "599");
    EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRsts], "599");
    for (const int control : {CTesselDoc::kCtlCall, CTesselDoc::kCtlName, CTesselDoc::kCtlQth,
                              CTesselDoc::kCtlState, CTesselDoc::kCtlGrid, CTesselDoc::kCtlIota, CTesselDoc::kCtlNotes}) {
      EXPECT_EQ(Field(control).GetText(), "") << control;
    }
    for (const int text : {CTesselDoc::kCall, CTesselDoc::kName, CTesselDoc::kQth,
                           CTesselDoc::kState, CTesselDoc::kGrid, CTesselDoc::kIota, CTesselDoc::kNotes}) {
      EXPECT_EQ(m_doc->m_fieldTexts[static_cast<size_t>(text)], "") << text;
    }
    // The radio has not moved: the typed frequency is put back.
    EXPECT_EQ(Field(CTesselDoc::kCtlFreq).GetText(), "14085");
    EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "14085");
    EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall));
  }
}

// Clear QSO Info puts back the frequency in force: the engine's last report,
// else the one typed; with neither the field stays empty.
TEST_F(ConsoleCommands, ClearQsoInfoKeepsTheFrequencyInForce) {
  Console().ClearQsoInfo();
  EXPECT_EQ(Field(CTesselDoc::kCtlFreq).GetText(), "");
  Field(CTesselDoc::kCtlFreq).SetText("7035");
  Console().ClearQsoInfo();
  EXPECT_EQ(Field(CTesselDoc::kCtlFreq).GetText(), "7035");
  Console().ShowFrequency("14085");
  Field(CTesselDoc::kCtlFreq).SetText("14090");  // typed over the report
  Field(CTesselDoc::kCtlCall).SetText("W1AW");
  Console().ClearQsoInfo();
  EXPECT_EQ(Field(CTesselDoc::kCtlFreq).GetText(), "14085");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kFreq], "14085");
  EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "");
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall));
}

TEST_F(ConsoleCommands, AltCClearsTheQsoFieldsFromAnyPane) {
  FillEveryField(*m_doc, "579", "599");
  ClickInto(m_doc->m_hXmitWnd);
  Press(m_doc->m_hXmitWnd, 'C', kAlt);
  EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "");
  EXPECT_EQ(Field(CTesselDoc::kCtlRstr).GetText(), "599");
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall));
}

class ConsoleWithout599 : public ConsoleTest {
 protected:
  bool WritesSettings() const override { return true; }
  void AdjustSettings(StationSettings& settings) override { settings.default599 = 0; }
};

TEST_F(ConsoleWithout599, ReportsStartEmpty) {
  EXPECT_EQ(Field(CTesselDoc::kCtlRstr).GetText(), "");
  EXPECT_EQ(Field(CTesselDoc::kCtlRsts).GetText(), "");
}

TEST_F(ConsoleWithout599, ClearQsoInfoEmptiesBothReports) {
  FillEveryField(*m_doc, "579", "599");
  Console().ClearQsoInfo();
  Pump();
  EXPECT_EQ(Field(CTesselDoc::kCtlRstr).GetText(), "");
  EXPECT_EQ(Field(CTesselDoc::kCtlRsts).GetText(), "");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRstr], "");
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kRsts], "");
  EXPECT_EQ(Field(CTesselDoc::kCtlCall).GetText(), "");
  EXPECT_EQ(GetFocus(), FieldWindow(CTesselDoc::kCtlCall));
}

}  // namespace
}  // namespace consoletest
