// The ten QSO fields on a real console form (dialog 101) under a plain
// top-level window: typing, pasting and text put in from outside, and the
// document's field texts following.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "capture/qso_field_edit.h"
#include "capture/qso_fields_setup.h"
#include "document/tessel_doc.h"
#include "resource.h"
#include "support/clipboard.h"

namespace {

constexpr char kFrameClass[] = "KorvenFieldTestFrame";
constexpr int kFrameWidth = 900;
constexpr int kFrameHeight = 320;

// Commands from the fields that the form saw without a field taking them.
int g_unreflectedFieldCommands = 0;

INT_PTR CALLBACK FormProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  if (CQsoFieldEdit::ReflectNotification(wParam, lParam)) return TRUE;
  if (dynamic_cast<CQsoFieldEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))) ++g_unreflectedFieldCommands;
  return FALSE;
}

class QsoFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kFrameClass;
    RegisterClassA(&wc);  // fails harmlessly when an earlier test registered it
    m_frame = CreateWindowExA(0, kFrameClass, "fields", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kFrameWidth,
                              kFrameHeight, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(m_frame, nullptr);
    m_form = CreateDialogParamA(wc.hInstance, MAKEINTRESOURCEA(IDD_TESSEL_FORM), m_frame, FormProc, 0);
    ASSERT_NE(m_form, nullptr);
    ShowWindow(m_form, SW_SHOW);
    m_doc.m_pSettings = std::make_unique<StationSettings>();
    m_doc.m_pSettings->ApplyDefaults();
    g_unreflectedFieldCommands = 0;
    ASSERT_TRUE(CreateQsoFields(m_doc, m_form));
  }

  void TearDown() override {
    DestroyWindow(m_frame);
    DeleteQsoFields(m_doc);
  }

  template <typename Field = CQsoFieldEdit>
  Field* FieldAt(CTesselDoc::FieldControl control) {
    return static_cast<Field*>(m_doc.m_pFields[control]);
  }
  HWND Hwnd(CTesselDoc::FieldControl control) { return m_doc.m_pFields[control]->m_hWnd; }

  static std::string Shown(HWND field) {
    char text[256] = {};
    GetWindowTextA(field, text, sizeof text);
    return text;
  }
  std::string Shown(CTesselDoc::FieldControl control) { return Shown(Hwnd(control)); }
  std::string Kept(CTesselDoc::FieldText text) const { return m_doc.m_fieldTexts[text]; }

  static CHARRANGE Selection(HWND field) {
    CHARRANGE range{};
    SendMessageA(field, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }

  static void Type(HWND field, const std::string& keys) {
    for (char key : keys) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 1);
  }

  static void PutOnClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(testsupport::PutOnClipboard(owner, text));
  }

  // A control of the form that is not a QSO field.
  void FocusElsewhere() {
    SetFocus(GetDlgItem(m_form, IDC_XMIT));
    ASSERT_EQ(GetFocus(), GetDlgItem(m_form, IDC_XMIT));
  }

  HWND m_frame = nullptr;
  HWND m_form = nullptr;
  CTesselDoc m_doc;
};

// ---------------------------------------------------------------- creation

struct PlaceCase {
  CTesselDoc::FieldControl control;
  int placeholderId;
  int controlId;
  int controlLimit;
};

class FieldPlaceTest : public QsoFieldTest, public testing::WithParamInterface<PlaceCase> {};
TEST_P(FieldPlaceTest, SitsOnItsPlaceholderWithItsIdStyleAndLimit) {
  const PlaceCase& c = GetParam();
  HWND field = Hwnd(c.control);
  EXPECT_EQ(GetDlgCtrlID(field), c.controlId);
  EXPECT_EQ(static_cast<int>(m_doc.m_pFields[c.control]->ControlId()), c.controlId);
  EXPECT_EQ(GetParent(field), m_form);
  char className[32] = {};
  GetClassNameA(field, className, sizeof className);
  EXPECT_STRCASEEQ(className, "RICHEDIT");

  RECT placeholder{}, placed{};
  GetWindowRect(GetDlgItem(m_form, c.placeholderId), &placeholder);
  GetWindowRect(field, &placed);
  EXPECT_TRUE(EqualRect(&placeholder, &placed));

  const LONG style = GetWindowLongA(field, GWL_STYLE);
  for (LONG bit : {WS_CHILD, WS_VISIBLE, WS_BORDER, WS_GROUP, WS_TABSTOP}) EXPECT_EQ(style & bit, bit);
  EXPECT_EQ(SendMessageA(field, EM_GETLIMITTEXT, 0, 0), c.controlLimit);
  EXPECT_EQ(SendMessageA(field, EM_GETEVENTMASK, 0, 0), ENM_UPDATE);
  EXPECT_EQ(Shown(field), "");
}
INSTANTIATE_TEST_SUITE_P(
    AllFields, FieldPlaceTest,
    testing::Values(PlaceCase{CTesselDoc::kCtlCall, IDC_CALL_FRAME, 1004, 50},
                    PlaceCase{CTesselDoc::kCtlName, IDC_NAME_FRAME, 1065, 50},
                    PlaceCase{CTesselDoc::kCtlRsts, IDC_RSTS_FRAME, 1068, 50},
                    PlaceCase{CTesselDoc::kCtlRstr, IDC_RSTR_FRAME, 1067, 50},
                    PlaceCase{CTesselDoc::kCtlFreq, IDC_FREQ_FRAME, 1069, 50},
                    PlaceCase{CTesselDoc::kCtlQth, IDC_QTH_FRAME, 1074, 25},
                    PlaceCase{CTesselDoc::kCtlState, IDC_STATE_FRAME, 1080, 50},
                    PlaceCase{CTesselDoc::kCtlGrid, IDC_GRID_FRAME, 1081, 6},
                    PlaceCase{CTesselDoc::kCtlIota, IDC_IOTA_FRAME, 1082, 6},
                    PlaceCase{CTesselDoc::kCtlNotes, IDC_NOTES_FRAME, 1083, 50}));

TEST_F(QsoFieldTest, CreatingAgainKeepsTheFieldsTheDocumentHolds) {
  const auto before = m_doc.m_pFields;
  EXPECT_TRUE(CreateQsoFields(m_doc, m_form));
  EXPECT_EQ(m_doc.m_pFields, before);
}

TEST_F(QsoFieldTest, FieldFormatIsTahomaEightPointRaised) {
  for (CQsoFieldEdit* field : m_doc.m_pFields) {
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    SendMessageA(field->m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, "Tahoma");
    EXPECT_EQ(format.yHeight, 160);
    EXPECT_EQ(format.yOffset, 40);
    EXPECT_EQ(format.bCharSet, ANSI_CHARSET);
    EXPECT_EQ(format.crTextColor, RGB(0, 0, 0));
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), 0u);
  }
}

TEST_F(QsoFieldTest, TheFormatStaysAfterReshaping) {
  FieldAt(CTesselDoc::kCtlCall)->SetText("w1aw");
  SendMessageA(Hwnd(CTesselDoc::kCtlCall), EM_SETSEL, 0, -1);
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageA(Hwnd(CTesselDoc::kCtlCall), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_STREQ(format.szFaceName, "Tahoma");
  EXPECT_EQ(format.yHeight, 160);
  EXPECT_EQ(format.yOffset, 40);
}

// ---------------------------------------------------------------- each field and its document text

struct MirrorCase {
  CTesselDoc::FieldControl control;
  CTesselDoc::FieldText text;
  std::string given;
  std::string expected;
};

class FieldMirrorTest : public QsoFieldTest, public testing::WithParamInterface<MirrorCase> {};
TEST_P(FieldMirrorTest, SetTextFocusesReshapesAndFillsItsOwnDocumentText) {
  const MirrorCase& c = GetParam();
  FieldAt(c.control)->SetText(c.given);
  EXPECT_EQ(GetFocus(), Hwnd(c.control));
  EXPECT_EQ(Shown(c.control), c.expected);
  for (int text = 0; text < CTesselDoc::kQsoFieldCount; ++text) {
    EXPECT_EQ(m_doc.m_fieldTexts[text], text == c.text ? c.expected : "") << "document text " << text;
  }
  const CHARRANGE caret = Selection(Hwnd(c.control));
  EXPECT_EQ(caret.cpMin, static_cast<LONG>(c.expected.size()));
  EXPECT_EQ(caret.cpMax, static_cast<LONG>(c.expected.size()));
}
INSTANTIATE_TEST_SUITE_P(
    AllFields, FieldMirrorTest,
    testing::Values(MirrorCase{CTesselDoc::kCtlCall, CTesselDoc::kCall, "w1\xD8w", "W1\xD8W"},
                    MirrorCase{CTesselDoc::kCtlName, CTesselDoc::kName, "JOHN", "John"},
                    MirrorCase{CTesselDoc::kCtlRsts, CTesselDoc::kRsts, "5799", "579"},
                    MirrorCase{CTesselDoc::kCtlRstr, CTesselDoc::kRstr, "5nn", "5NN"},
                    MirrorCase{CTesselDoc::kCtlFreq, CTesselDoc::kFreq, "14085", "14085"},
                    MirrorCase{CTesselDoc::kCtlQth, CTesselDoc::kQth, "dallas", "DALLAS"},
                    MirrorCase{CTesselDoc::kCtlState, CTesselDoc::kState, "CANADA", "CA"},
                    MirrorCase{CTesselDoc::kCtlGrid, CTesselDoc::kGrid, "cm87ux", "CM87UX"},
                    MirrorCase{CTesselDoc::kCtlIota, CTesselDoc::kIota, "eu-005", "EU005"},
                    MirrorCase{CTesselDoc::kCtlNotes, CTesselDoc::kNotes, "qsl via buro", "QSL VIA BURO"}));

// ---------------------------------------------------------------- typing

TEST_F(QsoFieldTest, TypingW1awReshapesEveryKeystroke) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  SetFocus(call);
  const char* const shownAfter[] = {"W", "W1", "W1A", "W1AW"};
  const std::string keys = "w1aw";
  for (size_t i = 0; i < keys.size(); ++i) {
    Type(call, keys.substr(i, 1));
    EXPECT_EQ(Shown(call), shownAfter[i]);
    EXPECT_EQ(Kept(CTesselDoc::kCall), shownAfter[i]);
  }
}

TEST_F(QsoFieldTest, TypingInTheMiddleInsertsThereAndPutsTheCaretAtTheEnd) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("W1W");
  SendMessageA(call, EM_SETSEL, 2, 2);
  Type(call, "a");
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Selection(call).cpMin, 4);
  EXPECT_EQ(Selection(call).cpMax, 4);
}

TEST_F(QsoFieldTest, ASixteenthCharacterInTheCallIsDropped) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  SetFocus(call);
  Type(call, "abcdefghijklmnop");
  EXPECT_EQ(Shown(call), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Selection(call).cpMax, 15);
}

TEST_F(QsoFieldTest, TheNameIsCapitalised) {
  HWND name = Hwnd(CTesselDoc::kCtlName);
  SetFocus(name);
  Type(name, "mARY");
  EXPECT_EQ(Shown(name), "Mary");
  EXPECT_EQ(Kept(CTesselDoc::kName), "Mary");
  FieldAt(CTesselDoc::kCtlName)->ClearText();
  EXPECT_EQ(Shown(name), "");
  EXPECT_EQ(Kept(CTesselDoc::kName), "");
}

struct ReportCase {
  CTesselDoc::FieldControl control;
  CTesselDoc::FieldText text;
};

class ReportFieldTest : public QsoFieldTest, public testing::WithParamInterface<ReportCase> {
 protected:
  void InsertDefaultReport() {
    if (GetParam().control == CTesselDoc::kCtlRstr) FieldAt<CRstrFieldEdit>(CTesselDoc::kCtlRstr)->InsertDefaultReport();
    else FieldAt<CRstsFieldEdit>(CTesselDoc::kCtlRsts)->InsertDefaultReport();
  }
};

TEST_P(ReportFieldTest, FourTypedCharactersKeepTheFirstThree) {
  HWND report = Hwnd(GetParam().control);
  SetFocus(report);
  Type(report, "5799");
  EXPECT_EQ(Shown(report), "579");
  EXPECT_EQ(Kept(GetParam().text), "579");
}

TEST_P(ReportFieldTest, DefaultReportOverAnUnfocused579Leaves599) {
  HWND report = Hwnd(GetParam().control);
  FieldAt(GetParam().control)->SetText("579");
  FocusElsewhere();
  InsertDefaultReport();
  EXPECT_EQ(Shown(report), "599");
  EXPECT_EQ(Kept(GetParam().text), "599");
  EXPECT_NE(GetFocus(), report);
}

TEST_P(ReportFieldTest, DefaultReportOverASelectedReportLeaves599) {
  HWND report = Hwnd(GetParam().control);
  FieldAt(GetParam().control)->SetText("579");
  SendMessageA(report, EM_SETSEL, 0, -1);
  FocusElsewhere();
  InsertDefaultReport();
  EXPECT_EQ(Shown(report), "599");
  EXPECT_EQ(Kept(GetParam().text), "599");
}

// Whatever part of the old report is selected, the refill leaves just 599.
TEST_P(ReportFieldTest, DefaultReportOverAPartialSelectionLeaves599) {
  struct Selection {
    LPARAM from, to;
  };
  for (const Selection selection : {Selection{1, 3}, Selection{0, 1}, Selection{1, 2}, Selection{3, 3}}) {
    HWND report = Hwnd(GetParam().control);
    FieldAt(GetParam().control)->SetText("579");
    SendMessageA(report, EM_SETSEL, selection.from, selection.to);
    FocusElsewhere();
    InsertDefaultReport();
    EXPECT_EQ(Shown(report), "599") << "selection " << selection.from << ".." << selection.to;
    EXPECT_EQ(Kept(GetParam().text), "599") << "selection " << selection.from << ".." << selection.to;
    EXPECT_NE(GetFocus(), report);
  }
}

TEST_P(ReportFieldTest, DefaultReportIntoAnEmptyField) {
  FocusElsewhere();
  InsertDefaultReport();
  EXPECT_EQ(Shown(GetParam().control), "599");
  EXPECT_EQ(Kept(GetParam().text), "599");
}
INSTANTIATE_TEST_SUITE_P(BothReports, ReportFieldTest,
                         testing::Values(ReportCase{CTesselDoc::kCtlRstr, CTesselDoc::kRstr},
                                         ReportCase{CTesselDoc::kCtlRsts, CTesselDoc::kRsts}));

// ---------------------------------------------------------------- state

TEST_F(QsoFieldTest, NewYorkPastedIntoStateBecomesNY) {
  HWND state = Hwnd(CTesselDoc::kCtlState);
  PutOnClipboard(m_frame, "new york");
  SetFocus(state);
  SendMessageA(state, WM_PASTE, 0, 0);
  EXPECT_EQ(Shown(state), "NY");
  EXPECT_EQ(Kept(CTesselDoc::kState), "NY");
}

TEST_F(QsoFieldTest, TypingAThirdLetterOfAStateCodeEmptiesTheField) {
  HWND state = Hwnd(CTesselDoc::kCtlState);
  SetFocus(state);
  Type(state, "T");
  EXPECT_EQ(Shown(state), "T");
  EXPECT_EQ(Kept(CTesselDoc::kState), "T");
  Type(state, "X");
  EXPECT_EQ(Shown(state), "TX");
  EXPECT_EQ(Kept(CTesselDoc::kState), "TX");
  Type(state, "A");
  EXPECT_EQ(Shown(state), "");
  EXPECT_EQ(Kept(CTesselDoc::kState), "");
  EXPECT_EQ(GetFocus(), state);
}

struct StateCase {
  std::string given;
  std::string expected;
};
class StateFieldTest : public QsoFieldTest, public testing::WithParamInterface<StateCase> {};
TEST_P(StateFieldTest, NamesBecomeTheirCode) {
  FieldAt(CTesselDoc::kCtlState)->SetText(GetParam().given);
  EXPECT_EQ(Shown(CTesselDoc::kCtlState), GetParam().expected);
  EXPECT_EQ(Kept(CTesselDoc::kState), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Names, StateFieldTest,
                         testing::Values(StateCase{"CANADA", "CA"}, StateCase{"CONN", "CT"},
                                         StateCase{"MISSOURI", "MO"}, StateCase{"texas", "TX"},
                                         StateCase{"ZULU", ""}));

// ---------------------------------------------------------------- grid

TEST_F(QsoFieldTest, TypingAGridUpperCasesItAndKeepsAPartOne) {
  HWND grid = Hwnd(CTesselDoc::kCtlGrid);
  SetFocus(grid);
  Type(grid, "cm87");
  EXPECT_EQ(Shown(grid), "CM87");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "CM87");
  Type(grid, "u");
  EXPECT_EQ(Shown(grid), "CM87U");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "CM87U");
}

TEST_F(QsoFieldTest, ALeadingDigitEmptiesTheGrid) {
  HWND grid = Hwnd(CTesselDoc::kCtlGrid);
  FieldAt(CTesselDoc::kCtlGrid)->SetText("FN20");
  SendMessageA(grid, EM_SETSEL, 0, -1);
  Type(grid, "1");
  EXPECT_EQ(Shown(grid), "");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "");
}

TEST_F(QsoFieldTest, AGridPutIntoTheUnfocusedFieldMustBeWhole) {
  HWND grid = Hwnd(CTesselDoc::kCtlGrid);
  FieldAt(CTesselDoc::kCtlGrid)->SetText("FN20");
  FocusElsewhere();
  SendMessageA(grid, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("CM8"));
  EXPECT_EQ(Shown(grid), "");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "");
  EXPECT_EQ(GetFocus(), grid);  // the rejection clears the field through SetText

  FieldAt(CTesselDoc::kCtlGrid)->SetText("FN20");
  FocusElsewhere();
  SendMessageA(grid, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("cm87"));
  EXPECT_EQ(Shown(grid), "CM87");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "CM87");
}

TEST_F(QsoFieldTest, AfterARejectionTheNextUnfocusedGridIsTakenWhole) {
  HWND grid = Hwnd(CTesselDoc::kCtlGrid);
  FieldAt(CTesselDoc::kCtlGrid)->SetText("FN20");
  FocusElsewhere();
  SendMessageA(grid, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("CM8"));
  ASSERT_EQ(Shown(grid), "");
  FocusElsewhere();
  SendMessageA(grid, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("CM87"));
  EXPECT_EQ(Shown(grid), "CM87");
  EXPECT_EQ(Kept(CTesselDoc::kGrid), "CM87");
}

// ---------------------------------------------------------------- IOTA

TEST_F(QsoFieldTest, TypingAnIotaHyphenEmptiesTheField) {
  HWND iota = Hwnd(CTesselDoc::kCtlIota);
  SetFocus(iota);
  Type(iota, "E");
  EXPECT_EQ(Shown(iota), "E");
  Type(iota, "U");
  EXPECT_EQ(Shown(iota), "EU");
  EXPECT_EQ(Kept(CTesselDoc::kIota), "EU");
  Type(iota, "-");
  EXPECT_EQ(Shown(iota), "");
  EXPECT_EQ(Kept(CTesselDoc::kIota), "");
}

TEST_F(QsoFieldTest, PastingADashedIotaDropsTheHyphen) {
  HWND iota = Hwnd(CTesselDoc::kCtlIota);
  PutOnClipboard(m_frame, "eu-005");
  SetFocus(iota);
  SendMessageA(iota, WM_PASTE, 0, 0);
  EXPECT_EQ(Shown(iota), "EU005");
  EXPECT_EQ(Kept(CTesselDoc::kIota), "EU005");
}

TEST_F(QsoFieldTest, TypingACompactIotaKeepsIt) {
  HWND iota = Hwnd(CTesselDoc::kCtlIota);
  SetFocus(iota);
  Type(iota, "eu005");
  EXPECT_EQ(Shown(iota), "EU005");
  EXPECT_EQ(Kept(CTesselDoc::kIota), "EU005");
}

// ---------------------------------------------------------------- paste-replace and other paths

TEST_F(QsoFieldTest, PasteReplaceReplacesTheWholeTextAndLeavesTheFocus) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("K1ABC");
  FocusElsewhere();
  PutOnClipboard(m_frame, "w1aw");
  FieldAt(CTesselDoc::kCtlCall)->PasteReplace();
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
  EXPECT_EQ(GetFocus(), GetDlgItem(m_form, IDC_XMIT));
}

TEST_F(QsoFieldTest, PasteReplaceIntoTheFocusedState) {
  HWND state = Hwnd(CTesselDoc::kCtlState);
  FieldAt(CTesselDoc::kCtlState)->SetText("TX");
  PutOnClipboard(m_frame, "new york");
  FieldAt(CTesselDoc::kCtlState)->PasteReplace();
  EXPECT_EQ(Shown(state), "NY");
  EXPECT_EQ(Kept(CTesselDoc::kState), "NY");
}

TEST_F(QsoFieldTest, TextPutIntoAnUnfocusedFieldReplacesItsContent) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("K1ABC");
  FocusElsewhere();
  SendMessageA(call, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("w1aw"));
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
}

TEST_F(QsoFieldTest, TextRemovedFromAnUnfocusedFieldKeepsWhatIsLeft) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("W1AW/4");
  SendMessageA(call, EM_SETSEL, 4, 6);
  FocusElsewhere();
  SendMessageA(call, WM_CLEAR, 0, 0);
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
}

TEST_F(QsoFieldTest, BackspaceInTheFocusedFieldFollowsIntoTheDocument) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("W1AWX");
  SendMessageA(call, WM_KEYDOWN, VK_BACK, 1);
  Type(call, "\b");
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
}

TEST_F(QsoFieldTest, CuttingFromTheFocusedFieldFollowsIntoTheDocument) {
  HWND call = Hwnd(CTesselDoc::kCtlCall);
  FieldAt(CTesselDoc::kCtlCall)->SetText("W1AW/4");
  SendMessageA(call, EM_SETSEL, 4, 6);
  SendMessageA(call, WM_CUT, 0, 0);
  EXPECT_EQ(Shown(call), "W1AW");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
}

TEST_F(QsoFieldTest, FrequencyReportFillsTheFocusedFrequencyField) {
  FieldAt(CTesselDoc::kCtlCall)->SetText("W1AW");
  FieldAt(CTesselDoc::kCtlFreq)->SetText("14085");
  EXPECT_EQ(GetFocus(), Hwnd(CTesselDoc::kCtlFreq));
  EXPECT_EQ(Kept(CTesselDoc::kFreq), "14085");
  FieldAt(CTesselDoc::kCtlFreq)->SetText("7040");
  EXPECT_EQ(Shown(CTesselDoc::kCtlFreq), "7040");
  EXPECT_EQ(Kept(CTesselDoc::kFreq), "7040");
  EXPECT_EQ(Kept(CTesselDoc::kCall), "W1AW");
}

TEST_F(QsoFieldTest, FieldsKeepTheirNotificationsFromBeingCommands) {
  HWND notes = Hwnd(CTesselDoc::kCtlNotes);
  SetFocus(notes);
  Type(notes, "tnx");
  FocusElsewhere();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(g_unreflectedFieldCommands, 0);
  EXPECT_TRUE(CQsoFieldEdit::ReflectNotification(MAKEWPARAM(IDC_HIDE_ENGINE, EN_UPDATE),
                                                 reinterpret_cast<LPARAM>(notes)));
  EXPECT_FALSE(CQsoFieldEdit::ReflectNotification(MAKEWPARAM(IDC_XMIT, BN_CLICKED),
                                                  reinterpret_cast<LPARAM>(GetDlgItem(m_form, IDC_XMIT))));
  EXPECT_EQ(Shown(notes), "TNX");
}

}  // namespace
