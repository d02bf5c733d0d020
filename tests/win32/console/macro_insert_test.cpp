// Inserting an expanded macro into a real rich-edit transmit control.
#include "console/macro_insert.h"

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/tessel_doc.h"
#include "panes/rich_edit.h"

namespace {

// Records the actions and what the pane and the start request were when each ran.
class WatchingActions : public macro::MacroActions {
 public:
  explicit WatchingActions(CTesselDoc& document) : m_document(document) {}
  bool LogQso() override {
    Note("log");
    return true;
  }
  void ClearQsoInfo() override { Note("clear"); }
  macro::IncludeFile ReadInclude(const std::string& name) override {
    Note("read " + name);
    return {};
  }
  void ShowMessage(const std::string& text) override { Note("message " + text); }

  std::vector<std::string> calls;

 private:
  void Note(const std::string& what) {
    calls.push_back(what + " [" + richedit::AllText(m_document.m_hXmitWnd) + "] start " +
                    std::to_string(m_document.m_startRequest.load()));
  }
  CTesselDoc& m_document;
};

class MacroInsertTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(richedit::EnsureLoaded());
    m_parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    const RECT rect{0, 0, 380, 150};
    m_pane = richedit::Create(m_parent, rect, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 1003);
    ASSERT_NE(m_pane, nullptr);
    m_doc.m_hXmitWnd = m_pane;
    m_doc.m_pSettings = std::make_unique<StationSettings>();
    m_doc.m_pSettings->callSign = "W1AW";
    m_doc.m_fieldTexts[CTesselDoc::kCall] = "K6XYZ";
    m_doc.m_fieldTexts[CTesselDoc::kName] = "BOB";
    m_doc.m_fieldTexts[CTesselDoc::kRsts] = "579";
    m_doc.m_fieldTexts[CTesselDoc::kRstr] = "559";
  }
  void TearDown() override { DestroyWindow(m_parent); }

  CTesselDoc m_doc;
  HWND m_parent = nullptr;
  HWND m_pane = nullptr;
};

TEST_F(MacroInsertTest, AppendsAtTheOldEndWithTheCaretAfterAndTheMarkCleared) {
  richedit::Select(m_pane, 0, 0);
  richedit::ReplaceSelection(m_pane, "typed ");
  richedit::Select(m_pane, 2, 2);  // the operator's caret inside the typed text
  SendMessageA(m_pane, EM_SETMODIFY, TRUE, 0);
  WatchingActions actions(m_doc);
  InsertMacro(m_doc, "%c de %m ur %r", actions);
  EXPECT_EQ(richedit::AllText(m_pane), "typed K6XYZ de W1AW ur 579");
  const CHARRANGE caret = richedit::Selection(m_pane);
  EXPECT_EQ(caret.cpMin, 26);
  EXPECT_EQ(caret.cpMax, 26);
  EXPECT_EQ(SendMessageA(m_pane, EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(GetFocus(), m_pane);
  EXPECT_EQ(m_doc.m_startRequest, 0);
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(MacroInsertTest, StartRequestOnlyOnceTheTextIsInThePane) {
  WatchingActions actions(m_doc);
  InsertMacro(m_doc, "'start' %c 'log' %l <none> 'clr'", actions);
  // While Log QSO, Clear QSO Info and the include message ran, nothing was
  // in the pane and no start was requested.
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"log [] start 0", "clear [] start 0", "read none [] start 0",
                                                     "message none-- Can't be opened [] start 0"}));
  EXPECT_EQ(richedit::AllText(m_pane), " K6XYZ    ");
  EXPECT_EQ(m_doc.m_startRequest, 1);
}

TEST_F(MacroInsertTest, LeadingBackslashStartsAfterInsertion) {
  WatchingActions actions(m_doc);
  InsertMacro(m_doc, "\\CQ de %m %E", actions);
  EXPECT_EQ(richedit::AllText(m_pane), "CQ de W1AW \\");
  EXPECT_EQ(m_doc.m_startRequest, 1);
}

}  // namespace
