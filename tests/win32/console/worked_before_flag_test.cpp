// The worked-before flag on the real console form: its text and colour as the
// call and frequency fields change, a contact logged in the session, the
// status pane's notice for a file that cannot be read, and the File menu's
// worked-before log commands with the registry.
#include "console_fixture.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "console/worked_before_flag.h"
#include "logbook/adif_reader.h"
#include "framework/gdi_handles.h"
#include "logbook/adif_journal.h"
#include "logbook/log_qso.h"
#include "logbook/worked_before.h"
#include "resource.h"
#include "support/message_box_watch.h"
#include "support/operator_script.h"
#include "support/scratch_folder.h"

namespace consoletest {
namespace {

constexpr std::int64_t kHour = 3600;

// The date and time fields of a contact `ago` seconds before now.
std::string DateFields(std::int64_t ago) {
  const logbook::UtcTime when =
      logbook::UtcTimeOf(logbook::UtcSeconds(logbook::UtcNow()) - ago);
  char text[64] = {};
  std::snprintf(text, sizeof text, "<QSO_DATE:8>%04d%02d%02d <TIME_ON:6>%02d%02d%02d ", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  return text;
}

// "2026-11-03" for the contact `ago` seconds before now.
std::string DateOf(std::int64_t ago) {
  const logbook::UtcTime when =
      logbook::UtcTimeOf(logbook::UtcSeconds(logbook::UtcNow()) - ago);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
  return text;
}

std::string Contact(const std::string& call, std::int64_t ago, const std::string& band, const std::string& name) {
  return DateFields(ago) + "<CALL:" + std::to_string(call.size()) + ">" + call + " <BAND:" +
         std::to_string(band.size()) + ">" + band + " <NAME:" + std::to_string(name.size()) + ">" + name +
         " <EOR>\r\n";
}

class WorkedBeforeFlagTest : public ConsoleTest {
 protected:
  CWorkedBeforeFlag& Flag() { return Console().WorkedBefore(); }
  HWND FlagWindow() { return Control(IDC_WORKED_BEFORE); }
  std::string FlagText() {
    char text[256] = {};
    GetWindowTextA(FlagWindow(), text, sizeof text);
    return text;
  }
  // Loads the index again and waits until the flag shows `expected`.
  bool LoadAndShow(const std::string& secondLog, const std::string& expected) {
    Flag().Load(logbook::kJournalFileName, secondLog);
    return testsupport::PumpUntil([&] { return FlagText() == expected; }, 15000);
  }
  void Type(int control, const std::string& text) { Field(control).SetText(text); }
  // Red pixels in the flag as it draws itself.
  int RedPixels() {
    RECT rect{};
    GetClientRect(FlagWindow(), &rect);
    WindowDc screen(FlagWindow());
    HDC dc = CreateCompatibleDC(screen.Get());
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), rect.right, rect.bottom));
    HGDIOBJ old = SelectObject(dc, bitmap.Get());
    Flag().Draw(dc, rect);
    int red = 0;
    for (int y = 0; y < rect.bottom; ++y) {
      for (int x = 0; x < rect.right; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (GetRValue(pixel) > 200 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80) ++red;
      }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return red;
  }
  void WriteJournal(const std::string& records) {
    testsupport::WriteWholeFile(m_folder.File(logbook::kJournalFileName),
                                "KORVEN contact journal\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n" + records);
  }
};

TEST_F(WorkedBeforeFlagTest, SitsRightOfTheCallFieldOverlappingNothing) {
  HWND flag = FlagWindow();
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(IsWindowVisible(flag));
  RECT flagRect{}, callRect{};
  GetWindowRect(flag, &flagRect);
  GetWindowRect(FieldWindow(CTesselDoc::kCtlCall), &callRect);
  EXPECT_GE(flagRect.left, callRect.right);
  EXPECT_LT(flagRect.top, callRect.bottom);
  EXPECT_GT(flagRect.bottom, callRect.top);
  for (HWND child = GetWindow(Console().m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == flag || !IsWindowVisible(child)) continue;
    RECT other{}, overlap{};
    GetWindowRect(child, &other);
    EXPECT_FALSE(IntersectRect(&overlap, &flagRect, &other)) << "control " << GetDlgCtrlID(child);
  }
}

TEST_F(WorkedBeforeFlagTest, FollowsTheCallAndFrequencyFields) {
  WriteJournal(Contact("K1ABC", 2 * kHour, "20m", "Mary") + Contact("K1ABC", 100 * kHour, "40m", "Mary") +
               Contact("W1AW", 300 * kHour, "40m", "Hiram"));
  Type(CTesselDoc::kCtlCall, "k1abc/p");
  ASSERT_TRUE(LoadAndShow("", "DUPE 20m")) << FlagText();  // no frequency: any band
  EXPECT_TRUE(Flag().Shown().dupe);
  EXPECT_GT(RedPixels(), 0);
  Type(CTesselDoc::kCtlFreq, "7035");
  EXPECT_EQ(FlagText(), "Worked 2x, last " + DateOf(2 * kHour) + " 20m Mary");
  EXPECT_FALSE(Flag().Shown().dupe);
  EXPECT_EQ(RedPixels(), 0);
  Type(CTesselDoc::kCtlFreq, "14085");
  EXPECT_EQ(FlagText(), "DUPE 20m");
  Type(CTesselDoc::kCtlCall, "N1NEW");
  EXPECT_EQ(FlagText(), "New");
  EXPECT_FALSE(Flag().Shown().dupe);
  EXPECT_EQ(RedPixels(), 0);
  Type(CTesselDoc::kCtlCall, "W1AW");
  EXPECT_EQ(FlagText().rfind("Worked 1x, last ", 0), 0u) << FlagText();
  EXPECT_NE(FlagText().find(" 40m Hiram"), std::string::npos) << FlagText();
  Console().ClearQsoInfo();
  EXPECT_EQ(FlagText(), "");
  EXPECT_EQ(RedPixels(), 0);
}

TEST_F(WorkedBeforeFlagTest, AContactLoggedNowIsADupeAtOnce) {
  m_doc->m_pSettings->clearAfterLog = 0;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Flag().Ready(); }));
  Type(CTesselDoc::kCtlCall, "G\xD8XYZ");
  Type(CTesselDoc::kCtlFreq, "14085");
  Type(CTesselDoc::kCtlName, "bob");
  EXPECT_EQ(FlagText(), "New");
  {
    MessageBoxWatch boxes;  // no DXbase here: the contact stays in the journal only
    Console().LogQso();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  EXPECT_EQ(FlagText(), "DUPE 20m");
  Type(CTesselDoc::kCtlFreq, "21080");
  EXPECT_EQ(FlagText().rfind("Worked 1x, last ", 0), 0u) << FlagText();
  EXPECT_NE(FlagText().find(" 20m Bob"), std::string::npos) << FlagText();
  // A new load reads it back from the journal, once.
  ASSERT_TRUE(LoadAndShow("", FlagText()));
  Type(CTesselDoc::kCtlFreq, "14085");
  EXPECT_EQ(FlagText(), "DUPE 20m");
  Type(CTesselDoc::kCtlFreq, "7035");
  EXPECT_EQ(FlagText().rfind("Worked 1x", 0), 0u) << FlagText();
}

TEST_F(WorkedBeforeFlagTest, AContactLoggedWhileLoadingIsCountedOnce) {
  m_doc->m_pSettings->clearAfterLog = 0;
  WriteJournal(Contact("K1ABC", 100 * kHour, "40m", "Mary"));
  Flag().Load(logbook::kJournalFileName, "");
  Type(CTesselDoc::kCtlCall, "K1ABC");
  Type(CTesselDoc::kCtlFreq, "14085");
  {
    MessageBoxWatch boxes;
    Console().LogQso();
  }
  Type(CTesselDoc::kCtlFreq, "7035");
  EXPECT_TRUE(testsupport::PumpUntil([&] { return FlagText().rfind("Worked 2x", 0) == 0; }, 15000)) << FlagText();
  testsupport::PumpFor(300);
  EXPECT_EQ(FlagText().rfind("Worked 2x", 0), 0u) << FlagText();
}

TEST_F(WorkedBeforeFlagTest, AFileThatCannotBeReadIsToldOnceInTheFirstPane) {
  const std::string missing = m_folder.File("gone.adi");
  WriteJournal(Contact("K1ABC", kHour, "20m", "Mary"));
  Type(CTesselDoc::kCtlCall, "K1ABC");
  ASSERT_TRUE(LoadAndShow(missing, "DUPE 20m"));  // the journal is still read
  m_frame->OnIdleUpdate();
  const std::string notice = m_frame->StatusBar().GetPaneText(0);
  EXPECT_NE(notice.find("cannot read"), std::string::npos) << notice;
  EXPECT_NE(notice.find(missing), std::string::npos) << notice;
  // It goes when the transmit state changes, and does not come back.
  m_doc->m_transmitState = 1;
  m_frame->OnIdleUpdate();
  m_doc->m_transmitState = 0;
  m_frame->OnIdleUpdate();
  EXPECT_EQ(m_frame->StatusBar().GetPaneText(0), " Receiving ");
}

TEST_F(WorkedBeforeFlagTest, TheMenuChoosesTheSecondLogAndNoneClearsIt) {
  WriteJournal("");
  const std::string second = m_folder.File("dxbase-export.adi");
  testsupport::WriteWholeFile(second, "<eoh>\n" + Contact("VE3ABC", kHour, "15m", "Pierre"));
  Type(CTesselDoc::kCtlCall, "VE3ABC");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Flag().Ready(); }));
  EXPECT_EQ(FlagText(), "New");

  // The operator picks the file in the standard open dialog.
  testsupport::OperatorScript script({[&](HWND dialog) {
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
          char name[16] = {};
          GetClassNameA(child, name, sizeof name);
          if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, second.c_str());
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }});
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_WORKED_BEFORE_LOG, 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(m_app.GetProfileString("Settings", "WorkedBeforeLog"), second);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return FlagText() == "DUPE 15m"; }, 15000)) << FlagText();
  // The current folder, where the program's files are, stays where it was.
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(lstrcmpiA(current, m_folder.Path().c_str()), 0) << current;

  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_WORKED_BEFORE_NONE, 0);
  EXPECT_EQ(m_app.GetProfileString("Settings", "WorkedBeforeLog", "unset"), "");
  EXPECT_TRUE(testsupport::PumpUntil([&] { return FlagText() == "New"; }, 15000)) << FlagText();
}

// A contact logged again after a failure, corrected, counts once with its
// corrected values.
TEST_F(WorkedBeforeFlagTest, AContactCorrectedAndLoggedAgainCountsOnce) {
  m_doc->m_pSettings->clearAfterLog = 0;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Flag().Ready(); }));
  Type(CTesselDoc::kCtlCall, "K1ABC");
  Type(CTesselDoc::kCtlFreq, "14085");
  Type(CTesselDoc::kCtlName, "bbo");
  for (const char* name : {"bbo", "bob"}) {
    Type(CTesselDoc::kCtlName, name);
    MessageBoxWatch boxes;  // no DXbase: not logged there, kept in the journal
    Console().LogQso();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  Type(CTesselDoc::kCtlFreq, "21080");
  EXPECT_EQ(FlagText().rfind("Worked 1x, last ", 0), 0u) << FlagText();
  EXPECT_NE(FlagText().find(" 20m Bob"), std::string::npos) << FlagText();
  // The journal read back holds it once too.
  ASSERT_TRUE(LoadAndShow("", FlagText()));
  EXPECT_EQ(logbook::ParseAdif(testsupport::ReadWholeFile(m_folder.File(logbook::kJournalFileName))).records.size(),
            1u);
}

// The text of the item selected in a folder dialog's tree.
std::string SelectedTreeItemText(HWND dialog) {
  HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
  for (HWND child = GetWindow(dialog, GW_CHILD); !tree && child; child = GetWindow(child, GW_HWNDNEXT))
    tree = FindWindowExA(child, nullptr, WC_TREEVIEWA, nullptr);
  if (!tree) return {};
  const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item) return {};
  char text[MAX_PATH] = {};
  TVITEMA info{};
  info.mask = TVIF_TEXT;
  info.hItem = item;
  info.pszText = text;
  info.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
  return text;
}

TEST_F(WorkedBeforeFlagTest, TheMenuChoosesTheJournalFolder) {
  const std::string folder = m_folder.File("journals");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  testsupport::WriteWholeFile(folder + "\\" + logbook::kJournalFileName,
                              "<EOH>\r\n" + Contact("VE3ABC", kHour, "15m", "Pierre"));
  Type(CTesselDoc::kCtlCall, "VE3ABC");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Flag().Ready(); }));
  EXPECT_EQ(FlagText(), "New");  // not in the journal of the current folder
  EXPECT_EQ(Console().JournalPath(), logbook::kJournalFileName);

  // The operator picks the folder in the folder dialog.
  testsupport::OperatorScript script({[&](HWND dialog) {
    // The dialog fills its folder tree as it goes: OK only once the chosen
    // folder is the one selected.
    testsupport::PumpUntil([&] {
      SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
      return SelectedTreeItemText(dialog) == "journals";
    });
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }});
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, ID_JOURNAL_FOLDER, 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(lstrcmpiA(m_app.GetProfileString("Settings", "JournalFolder").c_str(), folder.c_str()), 0)
      << m_app.GetProfileString("Settings", "JournalFolder");
  EXPECT_EQ(lstrcmpiA(Console().JournalPath().c_str(), (folder + "\\KORVEN.adi").c_str()), 0) << Console().JournalPath();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return FlagText() == "DUPE 15m"; }, 15000)) << FlagText();

  // Logged from now on into that folder's journal.
  m_doc->m_pSettings->clearAfterLog = 0;
  Type(CTesselDoc::kCtlCall, "W1AW");
  {
    MessageBoxWatch boxes;
    Console().LogQso();
  }
  EXPECT_EQ(logbook::ParseAdif(testsupport::ReadWholeFile(folder + "\\KORVEN.adi")).records.size(), 2u);
  EXPECT_FALSE(testsupport::FileExists(m_folder.File(logbook::kJournalFileName)));
}

}  // namespace
}  // namespace consoletest
