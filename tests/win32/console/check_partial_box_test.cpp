// The check-partial list on the real console form: where it sits, what it
// shows as a call is typed with a master list and a journal, a call taken by
// a double-click or by Ctrl+Down and Enter (the worked-before flag follows),
// and the File menu's master list commands with the registry.
#include "console_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "console/check_partial_box.h"
#include "console/worked_before_flag.h"
#include "logbook/adif_journal.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "resource.h"
#include "support/message_box_watch.h"
#include "support/operator_script.h"
#include "support/scratch_folder.h"

namespace consoletest {
namespace {

// The first two lines are not calls, which leaves eight. The tests wait for a size of 8 to know
// the list has been read, so a call added or removed here changes that number too.
constexpr char kMasterList[] =
    "# Master.scp\r\n!!Verified 2026-12-01\r\nK1AB\r\nK1ABC\r\nK1ABD\r\nAK1AZ\r\nW1AW\r\nVE3ABC/P\r\nN1K1AX\r\nK2AB\r\n";

// A journal contact on 20 m an hour ago.
std::string RecentContact(const std::string& call) {
  // The hour is taken off in seconds and then turned back into a date, so shortly after midnight
  // the contact correctly falls on the day before.
  const logbook::UtcTime when = logbook::UtcTimeOf(logbook::UtcSeconds(logbook::UtcNow()) - 3600);
  char text[160] = {};
  // An ADIF field states the length of its value, so the call's length is written with it: CALL:5
  // for K1ABD.
  std::snprintf(text, sizeof text, "<QSO_DATE:8>%04d%02d%02d <TIME_ON:6>%02d%02d%02d <CALL:%zu>%s <BAND:3>20m <EOR>\r\n",
                when.year, when.month, when.day, when.hour, when.minute, when.second, call.size(), call.c_str());
  return text;
}

// LoadBoth supplies the journal and the master list, Type drives the call field like a keyboard,
// and Shown reads back the lines of the real list box. In those lines a star marks a dupe, a
// question mark a call one character off, and a row of dashes separates the two groups.
class CheckPartialBoxTest : public ConsoleTest {
 protected:
  // Clears the stored file name, so a list chosen through the menu is not still set for the next
  // test.
  void TearDown() override {
    m_app.WriteProfileString("Settings", "CheckPartialFile", "");
    ConsoleTest::TearDown();
  }
  CCheckPartialBox& List() { return Console().CheckPartial(); }
  HWND ListWindow() { return Control(IDC_CHECK_PARTIAL); }
  HWND CallField() { return FieldWindow(CTesselDoc::kCtlCall); }
  std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessageA(ListWindow(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      // LB_GETTEXT takes no buffer size, so the length is asked first. The length leaves out the
      // closing zero, hence "less than": 63 characters still fit. A longer line comes back as an
      // empty string.
      if (SendMessageA(ListWindow(), LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
        SendMessageA(ListWindow(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  std::string FlagText() {
    char text[256] = {};
    GetWindowTextA(Control(IDC_WORKED_BEFORE), text, sizeof text);
    return text;
  }
  // Writes the journal and a master list and waits until both are read.
  void LoadBoth(const std::string& journal) {
    testsupport::WriteWholeFile(m_folder.File(logbook::kJournalFileName),
                                "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n" + journal);
    Console().WorkedBefore().Load(logbook::kJournalFileName, "");
    // Load returns before the file has been read, so messages are pumped until the index is there.
    // The wait needs at least one contact; an empty journal would run into the timeout.
    ASSERT_TRUE(testsupport::PumpUntil([&] {
      const logbook::WorkedBeforeIndex* index = Console().WorkedBefore().Index();
      return index && index->Contacts() > 0;
    }, 15000));
    testsupport::WriteWholeFile(m_folder.File("MASTER.SCP"), kMasterList);
    List().Load(m_folder.File("MASTER.SCP"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return List().MasterCalls().Size() == 8; }, 15000));
  }
  // Types into the call field, a character at a time, as the keyboard does.
  void Type(const std::string& keys) {
    SetFocus(CallField());
    // The cast keeps a slashed zero, \xD8, from being sign-extended into a different character
    // code. An empty string posts nothing and just sets the focus and pumps, which some tests use
    // to let the list catch up.
    for (const char key : keys) PostMessageA(CallField(), WM_CHAR, static_cast<unsigned char>(key), 1);
    Pump();
  }
  void DoubleClickLine(int line) {
    RECT item{};
    ASSERT_NE(SendMessageA(ListWindow(), LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    // The middle of the line, in the list's client coordinates, which is what the mouse messages
    // expect.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(ListWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(ListWindow(), WM_LBUTTONUP, 0, at);
    SendMessageA(ListWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(ListWindow(), WM_LBUTTONUP, 0, at);
    Pump();
  }
};

TEST_F(CheckPartialBoxTest, SitsBesideTheCallFieldOverlappingNothing) {
  HWND list = ListWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  char name[16] = {};
  GetClassNameA(list, name, sizeof name);
  EXPECT_EQ(lstrcmpiA(name, "ListBox"), 0) << name;
  RECT listRect{}, callRect{}, form{};
  GetWindowRect(list, &listRect);
  GetWindowRect(CallField(), &callRect);
  GetWindowRect(Console().m_hWnd, &form);
  EXPECT_GE(listRect.left, callRect.right);
  // These two checks together say that the list and the call field share some height: the list
  // starts above the field's bottom and ends below its top.
  EXPECT_LT(listRect.top, callRect.bottom);
  EXPECT_GT(listRect.bottom, callRect.top);
  for (HWND child = GetWindow(Console().m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == list || !IsWindowVisible(child)) continue;
    RECT other{}, overlap{};
    GetWindowRect(child, &other);
    // Windows that merely touch do not intersect, because a rectangle's right and bottom edges lie
    // outside it.
    EXPECT_FALSE(IntersectRect(&overlap, &listRect, &other)) << "control " << GetDlgCtrlID(child);
  }
  // At least four lines show without scrolling.
  RECT client{};
  GetClientRect(list, &client);
  const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(lineHeight, 0);
  // Integer division, so a line that is cut off at the bottom does not count.
  EXPECT_GE(client.bottom / lineHeight, 4);
}

TEST_F(CheckPartialBoxTest, TypingShowsTheMatchesWithTheDupeMarked) {
  LoadBoth(RecentContact("K1ABD") + RecentContact("ZK1AQ"));
  Type("k");
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  Type("1a");
  // Dupes come first, then the other calls that contain K1A anywhere, in alphabetical order. ZK1AQ
  // is known from the journal alone; K1ABD is in both sources and is shown once. The lower-case
  // typing makes no difference.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*K1ABD", "*ZK1AQ", "AK1AZ", "K1AB", "K1ABC", "N1K1AX"}));
  Type("b");  // four characters: the one-off calls too
  // An exact match now leads, ahead of the dupe. K2AB does not contain K1AB but differs from it in
  // one character, so it follows below the dashes.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K1AB", "*K1ABD", "K1ABC", "--------", "?K2AB"}));
  // On another band the contact is no dupe.
  Field(CTesselDoc::kCtlFreq).SetText("7035");
  Type("");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K1AB", "K1ABD", "K1ABC", "--------", "?K2AB"}));
  Console().ClearQsoInfo();
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(CheckPartialBoxTest, ADoubleClickTakesTheCallAndTheFlagFollows) {
  LoadBoth(RecentContact("K1ABD"));
  Type("K1A");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"*K1ABD", "AK1AZ", "K1AB", "K1ABC", "N1K1AX"}));
  EXPECT_EQ(FlagText(), "New");
  DoubleClickLine(0);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABD");
  EXPECT_EQ(FlagText(), "DUPE 20m");
  EXPECT_EQ(GetFocus(), CallField());
  // The separator gives nothing.
  Type("");
  // The call field now holds K1ABD. K1AB is that call without its last letter and K1ABC has one
  // letter changed, so both appear as one-off calls.
  ASSERT_EQ(Shown(), (std::vector<std::string>{"*K1ABD", "--------", "?K1AB", "?K1ABC"}));
  DoubleClickLine(1);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABD");
  // A one-off call comes without its mark.
  DoubleClickLine(3);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABC");
  // The journal holds K1ABD alone, so the flag has to leave DUPE again when a different call is
  // taken.
  EXPECT_EQ(FlagText(), "New");
}

TEST_F(CheckPartialBoxTest, CtrlDownReachesTheListAndEnterTakesTheCall) {
  LoadBoth(RecentContact("K1ABD"));
  Type("W1");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"W1AW"}));
  Type("A");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"W1AW"}));
  Press(CallField(), VK_DOWN, kCtrl);
  ASSERT_EQ(GetFocus(), ListWindow());
  // Ctrl+Down also selects the first line, so Enter can take it without another key.
  EXPECT_EQ(SendMessageA(ListWindow(), LB_GETCURSEL, 0, 0), 0);
  Press(ListWindow(), VK_RETURN);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "W1AW");
  EXPECT_EQ(GetFocus(), CallField());

  Console().ClearQsoInfo();
  Type("K1AB");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"K1AB", "*K1ABD", "K1ABC", "--------", "?K2AB"}));
  Press(CallField(), VK_DOWN, kCtrl);
  ASSERT_EQ(GetFocus(), ListWindow());
  Press(ListWindow(), VK_UP, kCtrl);  // back to the call field
  ASSERT_EQ(GetFocus(), CallField());
  // Leaving the list with Ctrl+Up takes nothing: the field still holds what was typed.
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1AB");
  Press(CallField(), VK_DOWN, kCtrl);
  ASSERT_EQ(GetFocus(), ListWindow());
  Press(ListWindow(), VK_DOWN);  // the arrows move in the list
  Press(ListWindow(), VK_DOWN);
  Press(ListWindow(), VK_UP);
  EXPECT_EQ(SendMessageA(ListWindow(), LB_GETCURSEL, 0, 0), 1);
  Press(ListWindow(), VK_RETURN);
  EXPECT_EQ(m_doc->m_fieldTexts[CTesselDoc::kCall], "K1ABD");
  EXPECT_EQ(FlagText(), "DUPE 20m");
}

TEST_F(CheckPartialBoxTest, AContactLoggedNowIsWorkedBeforeAtOnce) {
  // Keeps the fields filled after logging, so the list can be checked for the call that is still
  // typed in.
  m_doc->m_pSettings->clearAfterLog = 0;
  LoadBoth(RecentContact("K1ABD"));
  Type("G\xD8XY");
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  Field(CTesselDoc::kCtlFreq).SetText("14085");
  {
    MessageBoxWatch boxes;  // no DXbase here: the contact stays in the journal only
    Console().LogQso();
  }
  // The call was typed with a slashed zero and is listed with a plain one. It is not in the master
  // list, so the line can only come from the contact just logged.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*G0XY"}));
  Console().ClearQsoInfo();
  Type("XY");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*G0XY"}));  // no frequency: a dupe on any band
  Field(CTesselDoc::kCtlFreq).SetText("7035");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"G0XY"}));
}

TEST_F(CheckPartialBoxTest, TheMenuChoosesTheFileAndNoneEmptiesTheList) {
  const std::string master = m_folder.File("MASTER.SCP");
  testsupport::WriteWholeFile(master, kMasterList);
  // The menu command opens a modal dialog and does not return until it closes, so the script has
  // to be set up beforehand and acts while the dialog is open.
  testsupport::OperatorScript script({[&](HWND dialog) {
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
          char name[16] = {};
          GetClassNameA(child, name, sizeof name);
          // Returning TRUE goes on to the next child window and FALSE stops the search, so the
          // first visible edit control is taken as the file name box.
          if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, master.c_str());
    // Posted, not sent, so that this step can return before the dialog starts to close.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }});
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_CHECK_PARTIAL_FILE, 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(m_app.GetProfileString("Settings", "CheckPartialFile"), master);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return List().MasterCalls().Size() == 8; }, 15000));
  Type("VE3");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"VE3ABC/P"}));

  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_CHECK_PARTIAL_NONE, 0);
  // The default "unset" tells an entry stored as empty from one that is missing.
  EXPECT_EQ(m_app.GetProfileString("Settings", "CheckPartialFile", "unset"), "");
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_TRUE(List().MasterCalls().Empty());
}

TEST_F(CheckPartialBoxTest, AFileThatCannotBeReadIsToldInTheFirstPane) {
  const std::string missing = m_folder.File("gone.scp");
  List().Load(missing);
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    // The failure is known some time after Load returns and reaches the pane through OnIdleUpdate,
    // so the condition calls that itself on each try before it looks at the text.
    m_frame->OnIdleUpdate();
    return m_frame->StatusBar().GetPaneText(0).find("cannot read") != std::string::npos;
  }, 15000));
  EXPECT_NE(m_frame->StatusBar().GetPaneText(0).find(missing), std::string::npos);
  EXPECT_TRUE(List().MasterCalls().Empty());
}

}  // namespace
}  // namespace consoletest
