// What the rich-edit 1.0 control does with the text the panes give it. The
// panes rely on these; they are checked here on the control itself.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "panes/rich_edit.h"

namespace {

class RichEditBehaviour : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(richedit::EnsureLoaded());
    m_parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    m_edit = CreateWindowExA(0, richedit::kClassName, "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0,
                             400, 300, m_parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_edit, nullptr);
  }
  void TearDown() override { DestroyWindow(m_parent); }

  void Append(const std::string& text) {
    const LONG length = richedit::TextLength(m_edit);
    richedit::Select(m_edit, length, length);
    richedit::ReplaceSelection(m_edit, text);
  }

  HWND m_parent = nullptr;
  HWND m_edit = nullptr;
};

struct TextCase {
  const char* name;
  std::vector<std::string> inserts;
  std::string text;
  int lines;
};

class RichEditTextTest : public RichEditBehaviour, public testing::WithParamInterface<TextCase> {};

TEST_P(RichEditTextTest, KeepsLineBreaksAsGiven) {
  for (const std::string& insert : GetParam().inserts) Append(insert);
  EXPECT_EQ(richedit::AllText(m_edit), GetParam().text);
  EXPECT_EQ(richedit::TextLength(m_edit), static_cast<LONG>(GetParam().text.size()));
  EXPECT_EQ(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, RichEditTextTest,
    testing::Values(TextCase{"CrLfCountsTwo", {"ab", "\r\n", "cd"}, "ab\r\ncd", 2},
                    TextCase{"LoneLineFeedBreaksTheLine", {"ab", "\n", "cd"}, "ab\ncd", 2},
                    TextCase{"HighCharactersKept", {"\xD8\xE9"}, "\xD8\xE9", 1},
                    TextCase{"EmptyInsertChangesNothing", {"ab", ""}, "ab", 1}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(RichEditBehaviour, TextRangeSplitsALineBreakWhereAskedButASelectionDoesNot) {
  Append("ab\r\ncd");
  // The pump reads by range, so a pair that starts inside CR LF stays two characters.
  EXPECT_EQ(richedit::TextRange(m_edit, 3, 5), "\nc");
  EXPECT_EQ(richedit::TextRange(m_edit, 5, 7), "d");
  richedit::Select(m_edit, 3, 5);
  const CHARRANGE selection = richedit::Selection(m_edit);
  EXPECT_LE(selection.cpMin, 3);
  EXPECT_EQ(selection.cpMax, 5);
}

TEST_F(RichEditBehaviour, DefaultLimitRefusesTypingUntilLifted) {
  EXPECT_EQ(SendMessageA(m_edit, EM_GETLIMITTEXT, 0, 0), 32767);
  std::string lines;
  while (lines.size() < 40000) lines += std::string(62, 'x') + "\r\n";
  Append(lines);
  const LONG before = richedit::TextLength(m_edit);
  SetFocus(m_edit);
  SendMessageA(m_edit, WM_CHAR, 'k', 1);
  EXPECT_EQ(richedit::TextLength(m_edit), before);  // refused at the limit

  SendMessageA(m_edit, EM_EXLIMITTEXT, 0, richedit::kTextLimit);
  EXPECT_EQ(SendMessageA(m_edit, EM_GETLIMITTEXT, 0, 0), richedit::kTextLimit);
  SendMessageA(m_edit, WM_CHAR, 'k', 1);
  EXPECT_EQ(richedit::TextLength(m_edit), before + 1);
}

TEST_F(RichEditBehaviour, CharacterFormatRecordIsSixtyBytes) {
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  EXPECT_EQ(format.cbSize, 60u);
  SendMessageA(m_edit, EM_GETCHARFORMAT, richedit::kDefaultFormat, reinterpret_cast<LPARAM>(&format));
  EXPECT_NE(format.dwMask & CFM_FACE, 0u);
  FontRecord font;
  font.lfHeight = -11;
  font.lfWeight = 700;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
  const CHARFORMATA made = richedit::MakeFormat(m_edit, font, RGB(0, 255, 0));
  SendMessageA(m_edit, EM_SETCHARFORMAT, richedit::kDefaultFormat, reinterpret_cast<LPARAM>(&made));
  CHARFORMATA back{};
  back.cbSize = sizeof back;
  SendMessageA(m_edit, EM_GETCHARFORMAT, richedit::kDefaultFormat, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(back.yHeight, 220);
  EXPECT_EQ(back.crTextColor, RGB(0, 255, 0));
  EXPECT_NE(back.dwEffects & CFE_BOLD, 0u);
  EXPECT_STREQ(back.szFaceName, "Arial");
}

}  // namespace
