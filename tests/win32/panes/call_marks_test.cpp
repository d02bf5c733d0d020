// Call signs in the received text marked by what the worked-before index
// knows of them, on the real receive pane of the main window: the colour of
// each word read back from the control's character format.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <colordlg.h>
#include <commdlg.h>

#include "capture/qso_field_edit.h"
#include "console/tessel_view.h"
#include "console/worked_before_flag.h"
#include "logbook/adif_journal.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "panes_fixture.h"
#include "resource.h"
#include "support/message_pump.h"
#include "support/operator_script.h"
#include "support/scratch_folder.h"

namespace panestest {
namespace {

constexpr std::int64_t kHour = 3600;

std::string Contact(const std::string& call, std::int64_t ago, const std::string& band) {
  const logbook::UtcTime when = logbook::UtcTimeOf(logbook::UtcSeconds(logbook::UtcNow()) - ago);
  char date[64] = {};
  std::snprintf(date, sizeof date, "<QSO_DATE:8>%04d%02d%02d <TIME_ON:6>%02d%02d%02d ", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  return date + ("<CALL:" + std::to_string(call.size()) + ">" + call + " <BAND:" + std::to_string(band.size()) +
                 ">" + band + " <EOR>\r\n");
}

std::tm MarchFourth2011() {
  std::tm time{};
  time.tm_year = 2011 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 4;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 3;
  return time;
}

class CallMarksTest : public PanesTest {
 protected:
  std::uint64_t m_loggedId = 0;  // each contact logged here is a contact of its own
 protected:
  void SetUp() override {
    PanesTest::SetUp();
    // K1ABC two hours ago on 20 m, W1AW 300 hours ago on 40 m; 20 m in use.
    testsupport::WriteWholeFile(m_folder.File(logbook::kJournalFileName),
                                "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n" +
                                    Contact("K1ABC", 2 * kHour, "20m") + Contact("W1AW", 300 * kHour, "40m"));
    m_doc->m_pFields[CTesselDoc::kCtlFreq]->SetText("14085");
    Flag().Load(logbook::kJournalFileName, "");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Flag().Index() && Flag().Index()->Stations() == 2; }, 15000));
    Pump(20);
  }
  CWorkedBeforeFlag& Flag() { return m_doc->m_pConsole->WorkedBefore(); }
  HWND Pane() { return Receive().m_hWnd; }
  // The control's own position of the `nth` whole word `word`.
  long Find(const std::string& word, int nth = 0) {
    long from = 0;
    for (;;) {
      FINDTEXTEXA find{};
      find.chrg = {from, -1};
      find.lpstrText = word.c_str();
      const long at = static_cast<long>(SendMessageA(Pane(), EM_FINDTEXTEX, FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD,
                                                     reinterpret_cast<LPARAM>(&find)));
      if (at < 0 || nth-- == 0) return at;
      from = at + 1;
    }
  }
  // The colour of the whole of the `nth` `word`.
  COLORREF Colour(const std::string& word, int nth = 0) {
    const long at = Find(word, nth);
    EXPECT_GE(at, 0) << word;
    return ColourOf(Pane(), at, at + static_cast<long>(word.size()));
  }
  COLORREF Received() { return Receive().ReceiveFormat().crTextColor; }
  COLORREF Dupe() { return CRcvEdit::kDefaultDupeColour; }
  COLORREF Worked() { return CRcvEdit::kDefaultWorkedColour; }
};

TEST_F(CallMarksTest, DefaultColoursDifferFromTheTextAndTheBackground) {
  EXPECT_NE(Dupe(), Received());
  EXPECT_NE(Worked(), Received());
  EXPECT_NE(Dupe(), Worked());
  EXPECT_NE(Dupe(), m_doc->m_pSettings->receiveBackground);
  EXPECT_NE(Worked(), m_doc->m_pSettings->receiveBackground);
  EXPECT_NE(Dupe(), m_doc->m_pSettings->sentColour);
  EXPECT_NE(Worked(), m_doc->m_pSettings->sentColour);
}

struct WordCase {
  const char* word;
  int nth;
  int mark;  // 0 as received, 1 worked, 2 dupe
};

TEST_F(CallMarksTest, EachCallTakesTheColourOfWhatTheLogKnows) {
  AppendAll("CQ TEST K1ABC W1AW N1NEW\rEA8/K1ABC W1AW/P k1abc 599 5NN TU (K1ABC");
  const WordCase cases[] = {
      {"CQ", 0, 0},   {"K1ABC", 0, 2}, {"W1AW", 0, 1},     {"N1NEW", 0, 0}, {"EA8/K1ABC", 0, 2},
      {"W1AW/P", 0, 1}, {"k1abc", 0, 2}, {"599", 0, 0},    {"5NN", 0, 0},   {"TU", 0, 0},
  };
  for (const WordCase& c : cases) {
    const COLORREF expected = c.mark == 2 ? Dupe() : c.mark == 1 ? Worked() : Received();
    EXPECT_EQ(Colour(c.word, c.nth), expected) << c.word;
  }
  // The last word has no delimiter after it yet: it is not complete.
  const long last = Find("K1ABC", 2);
  ASSERT_GT(last, 0);
  EXPECT_EQ(ColourOf(Pane(), last, last + 5), Received());
  AppendAll(") ");
  EXPECT_EQ(ColourOf(Pane(), last, last + 5), Dupe());
  // Delimiters stay as received, and so does the caret's format for new text.
  EXPECT_EQ(ColourOf(Pane(), last - 1, last), Received());
  AppendAll("QRZ ");
  EXPECT_EQ(Colour("QRZ"), Received());
  EXPECT_EQ(Receive().AllText(), "CQ TEST K1ABC W1AW N1NEW\r\nEA8/K1ABC W1AW/P k1abc 599 5NN TU (K1ABC) QRZ ");
}

// Painting is held while calls are recoloured: afterwards the pane is
// shown again.
TEST_F(CallMarksTest, ThePaneIsShownAgainAfterMarking) {
  ASSERT_TRUE(IsWindowVisible(Pane()));
  AppendAll("CQ K1ABC W1AW N1NEW ");
  ASSERT_EQ(Colour("K1ABC"), Dupe());
  EXPECT_TRUE(IsWindowVisible(Pane()));
  // New colours repaint the marked calls with the painting held as well.
  Receive().SetCallColours(RGB(255, 0, 255), RGB(0, 255, 255));
  EXPECT_TRUE(IsWindowVisible(Pane()));
  AppendAll("599 TU ");
  EXPECT_TRUE(IsWindowVisible(Pane()));
}

TEST_F(CallMarksTest, ACallSplitAcrossTwoEngineMessagesIsMarkedWhenComplete) {
  PostReceived("DE K1A");
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "DE K1A");
  PostReceived("BC K");
  ASSERT_TRUE(DispatchOneEngineMessage());
  EXPECT_EQ(Receive().AllText(), "DE K1ABC K");
  EXPECT_EQ(Colour("K1ABC"), Dupe());
  EXPECT_EQ(Colour("DE"), Received());
}

TEST_F(CallMarksTest, AWordHeldDuringASelectionIsMarkedWhenReleased) {
  AppendAll("CQ DE ");
  SendMessageA(Pane(), EM_SETSEL, 0, 2);
  AppendAll("W1AW ");
  EXPECT_EQ(Receive().HeldCount(), 5);
  EXPECT_EQ(Receive().AllText(), "CQ DE ");
  EXPECT_EQ(Selection(Pane()).cpMin, 0);
  EXPECT_EQ(Selection(Pane()).cpMax, 2);
  SendMessageA(Pane(), WM_KILLFOCUS, 0, 0);  // the operator clicks elsewhere
  AppendAll("K");
  EXPECT_EQ(Receive().HeldCount(), 0);
  EXPECT_EQ(Receive().AllText(), "CQ DE W1AW K");
  EXPECT_EQ(Colour("W1AW"), Worked());
}

TEST_F(CallMarksTest, ALoggedContactAndAnotherBandMarkTheRecentTextAgain) {
  AppendAll("N1NEW DE K1ABC W1AW ");
  EXPECT_EQ(Colour("N1NEW"), Received());
  EXPECT_EQ(Colour("K1ABC"), Dupe());
  // The operator holds a selection meanwhile: it stays.
  SendMessageA(Pane(), EM_SETSEL, 1, 4);
  logbook::QsoTexts contact;
  contact.call = "N1NEW";
  contact.frequency = "14085";
  Flag().AddLogged(++m_loggedId, contact, logbook::UtcNow());
  EXPECT_EQ(Colour("N1NEW"), Dupe());
  EXPECT_EQ(Selection(Pane()).cpMin, 1);
  EXPECT_EQ(Selection(Pane()).cpMax, 4);
  // On 40 m the 20 m contacts are no dupes, only worked before.
  m_doc->m_pFields[CTesselDoc::kCtlFreq]->SetText("7035");
  EXPECT_EQ(Colour("N1NEW"), Worked());
  EXPECT_EQ(Colour("K1ABC"), Worked());
  EXPECT_EQ(Colour("W1AW"), Worked());
  m_doc->m_pFields[CTesselDoc::kCtlFreq]->SetText("14085");
  EXPECT_EQ(Colour("K1ABC"), Dupe());
  EXPECT_EQ(Receive().AllText(), "N1NEW DE K1ABC W1AW ");
}

TEST_F(CallMarksTest, OnlyTheLastStretchIsMarkedAgain) {
  const std::string filler(2100, 'x');
  AppendAll("N1NEW " + filler + " N1NEW ");
  logbook::QsoTexts contact;
  contact.call = "N1NEW";
  contact.frequency = "14085";
  Flag().AddLogged(++m_loggedId, contact, logbook::UtcNow());
  EXPECT_EQ(Colour("N1NEW", 0), Received());
  EXPECT_EQ(Colour("N1NEW", 1), Dupe());
}

TEST_F(CallMarksTest, MarkerLinesAndTheTransmissionBetweenThemStayAsTheyAre) {
  AppendAll("K1ABC ");
  Receive().WriteTxMarkerAt(true, true, false, MarchFourth2011());
  AppendAll("K1ABC DE W1AW ");
  Receive().WriteTxMarkerAt(true, false, false, MarchFourth2011());
  AppendAll("K1ABC ");
  EXPECT_EQ(Colour("K1ABC", 0), Dupe());
  // Inside, calls keep the colour of the words around them.
  const COLORREF transmitted = Colour("DE");
  EXPECT_EQ(Colour("K1ABC", 1), transmitted);
  EXPECT_EQ(Colour("W1AW", 0), transmitted);
  EXPECT_NE(transmitted, Dupe());
  EXPECT_NE(transmitted, Worked());
  EXPECT_EQ(Colour("2011", 0), Colour("Mar", 0));
  EXPECT_EQ(Colour("2011", 1), Colour("Mar", 1));
  EXPECT_EQ(Colour("K1ABC", 2), Dupe());
}

TEST_F(CallMarksTest, ChosenColoursRepaintTheMarkedCalls) {
  AppendAll("K1ABC W1AW N1NEW ");
  Receive().SetCallColours(RGB(0, 128, 255), RGB(255, 0, 255));
  EXPECT_EQ(Colour("K1ABC"), RGB(0, 128, 255));
  EXPECT_EQ(Colour("W1AW"), RGB(255, 0, 255));
  EXPECT_EQ(Colour("N1NEW"), Received());
  Receive().SetCallColours(Dupe(), Worked());
}

// The operator types a colour into the open colour dialog and presses `button`.
testsupport::OperatorScript::Step TypeColour(int red, int green, int blue, int button = IDOK) {
  return [=](HWND dialog) {
    SetDlgItemInt(dialog, COLOR_RED, red, FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, green, FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, blue, FALSE);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  };
}

TEST_F(CallMarksTest, CallColoursAreChosenAndKeptInTheRegistry) {
  AppendAll("K1ABC W1AW N1NEW ");
  {
    testsupport::OperatorScript script({TypeColour(0, 128, 255), TypeColour(255, 0, 255)});
    SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_CALL_COLOURS, 0);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Colour("K1ABC"), RGB(0, 128, 255));
  EXPECT_EQ(Colour("W1AW"), RGB(255, 0, 255));
  EXPECT_EQ(Colour("N1NEW"), Received());
  EXPECT_EQ(m_app.GetProfileString("Settings", "DupeCallColour"), "0,128,255");
  EXPECT_EQ(m_app.GetProfileString("Settings", "WorkedCallColour"), "255,0,255");
  // Cancelled in the second dialog: neither colour changes.
  {
    testsupport::OperatorScript script({TypeColour(1, 2, 3), TypeColour(4, 5, 6, IDCANCEL)});
    SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_CALL_COLOURS, 0);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Colour("K1ABC"), RGB(0, 128, 255));
  EXPECT_EQ(m_app.GetProfileString("Settings", "DupeCallColour"), "0,128,255");
  // Read back from the registry when the worked-before log starts again.
  Receive().SetCallColours(Dupe(), Worked());
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_WORKED_BEFORE_NONE, 0);
  EXPECT_EQ(Receive().DupeColour(), RGB(0, 128, 255));
  EXPECT_EQ(Receive().WorkedColour(), RGB(255, 0, 255));
}

TEST_F(CallMarksTest, OnAWhiteBackgroundTheColoursDarkenUntilTheyRead) {
  AppendAll("K1ABC W1AW ");
  // "Recv Bkgnd..." sends the request to the control itself.
  SendMessageA(Pane(), EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));
  EXPECT_EQ(Colour("K1ABC"), RGB(255, 64, 64));  // reads well on white as it is
  EXPECT_EQ(Colour("W1AW"), RGB(0, 153, 153));   // cyan, 0.4 of the way to black
  AppendAll("W1AW ");
  EXPECT_EQ(Colour("W1AW", 1), RGB(0, 153, 153));
  SendMessageA(Pane(), EM_SETBKGNDCOLOR, 0, RGB(0, 0, 0));
  EXPECT_EQ(Colour("W1AW"), Worked());
  EXPECT_EQ(Receive().WorkedColour(), Worked());  // the chosen colour itself is kept
}

TEST_F(CallMarksTest, ADoubleClickOnAMarkedCallCapturesIt) {
  AppendAll("CQ DE K1ABC K\r");
  ASSERT_EQ(Colour("K1ABC"), Dupe());
  POINTL point{};
  SendMessageA(Pane(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), Find("K1ABC"));
  const LPARAM where = MAKELPARAM(point.x + 1, point.y + 2);
  SendMessageA(Pane(), WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageA(Pane(), WM_LBUTTONUP, 0, where);
  SendMessageA(Pane(), WM_LBUTTONDBLCLK, MK_LBUTTON, where);
  SendMessageA(Pane(), WM_LBUTTONUP, 0, where);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABC");
}

TEST_F(CallMarksTest, SavedTextIsTheSameBytesWithAndWithoutMarks) {
  const std::string received = "CQ K1ABC W1AW\rN1NEW DE EA8/K1ABC K ";
  const std::string expected = "CQ K1ABC W1AW\r\nN1NEW DE EA8/K1ABC K ";
  AppendAll(received);
  ASSERT_EQ(Colour("K1ABC"), Dupe());
  const std::string marked = m_folder.File("marked.txt");
  ASSERT_TRUE(m_doc->OnSaveDocument(marked));
  EXPECT_EQ(testsupport::ReadWholeFile(marked), expected);
  // The same text with no log behind the pane.
  Receive().Clear();
  Receive().SetCallMarkSource(nullptr);
  AppendAll(received);
  ASSERT_EQ(Colour("K1ABC"), Received());
  const std::string plain = m_folder.File("plain.txt");
  ASSERT_TRUE(m_doc->OnSaveDocument(plain));
  EXPECT_EQ(testsupport::ReadWholeFile(plain), expected);
}

// A log that is still loading.
class LoadingLog : public CallMarkSource {
 public:
  explicit LoadingLog(bool* ready) : m_ready(ready) {}
  bool MarksReady() const override { return *m_ready; }
  call_marks::CallMark MarkOf(std::string_view call) const override {
    return call == "K1ABC" ? call_marks::CallMark::kDupe : call_marks::CallMark::kNone;
  }

 private:
  bool* m_ready;
};

TEST_F(CallMarksTest, CallsThatArriveWhileTheLogLoadsAreMarkedWhenItIsReady) {
  bool ready = false;
  Receive().SetCallMarkSource(std::make_unique<LoadingLog>(&ready));
  AppendAll("K1ABC " + std::string(2500, 'x') + " K1ABC ");
  EXPECT_EQ(Colour("K1ABC", 0), Received());
  EXPECT_EQ(Colour("K1ABC", 1), Received());
  ready = true;
  Receive().RemarkRecent();
  EXPECT_EQ(Colour("K1ABC", 0), Dupe());
  EXPECT_EQ(Colour("K1ABC", 1), Dupe());
}

}  // namespace
}  // namespace panestest
