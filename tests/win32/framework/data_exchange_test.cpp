#include "framework/dialog.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

constexpr int kEdit = 100;
constexpr int kCheck = 101;
constexpr int kRadioFirst = 102;

// A parent window with an edit, a check box and a group of three radio buttons.
class DataExchangeTest : public testing::Test {
 protected:
  void SetUp() override {
    m_parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    Child("EDIT", kEdit, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
    Child("BUTTON", kCheck, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
    Child("BUTTON", kRadioFirst, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP);
    Child("BUTTON", kRadioFirst + 1, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
    Child("BUTTON", kRadioFirst + 2, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
    Child("BUTTON", kRadioFirst + 3, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_GROUP);
  }
  void TearDown() override { DestroyWindow(m_parent); }
  void Child(const char* cls, int id, DWORD style) {
    CreateWindowExA(0, cls, "", style, 0, 0, 50, 20, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    GetModuleHandleA(nullptr), nullptr);
  }
  void SetEdit(const char* text) { SetDlgItemTextA(m_parent, kEdit, text); }

  HWND m_parent = nullptr;
};

TEST_F(DataExchangeTest, IntegersAreParsedOrRefusedWithAMessage) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"42", true, 42},   {" -7 ", true, -7}, {"", false, 0},
                        {"12a", false, 0},  {"abc", false, 0},  {"99999999999", false, 0}};
  for (const auto& c : cases) {
    SetEdit(c.text);
    int value = 0;
    CDataExchange dx(m_parent, true);
    DDX_Text(dx, kEdit, value);
    EXPECT_EQ(!dx.Failed(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(dx.FailureMessage(), "Please enter an integer.");
      EXPECT_EQ(dx.FailedControl(), kEdit);
    }
  }
}

TEST_F(DataExchangeTest, DecimalsAreParsedOrRefusedWithAMessage) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"12.5", true, 12.5}, {" -3 ", true, -3.0}, {"", false, 0.0},
                        {"1.5x", false, 0.0}, {"x", false, 0.0},    {"1e999", false, 0.0}};
  for (const auto& c : cases) {
    SetEdit(c.text);
    double value = 0.0;
    CDataExchange dx(m_parent, true);
    DDX_Text(dx, kEdit, value);
    EXPECT_EQ(!dx.Failed(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(dx.FailureMessage(), "Please enter a number.") << c.text;
    }
  }
}

TEST_F(DataExchangeTest, RangesAndLengthsAreValidated) {
  CDataExchange inRange(m_parent, true);
  DDV_MinMaxInt(inRange, kEdit, 5000, -5000, 5000);
  EXPECT_FALSE(inRange.Failed());
  CDataExchange outOfRange(m_parent, true);
  DDV_MinMaxInt(outOfRange, kEdit, 5001, -5000, 5000);
  EXPECT_EQ(outOfRange.FailureMessage(), "Please enter an integer between -5000 and 5000.");
  CDataExchange tooLong(m_parent, true);
  DDV_MaxChars(tooLong, kEdit, "ABCDEF", 5);
  EXPECT_EQ(tooLong.FailureMessage(), "Please enter no more than 5 characters.");
  // Loading sets the control's limit instead.
  CDataExchange load(m_parent, false);
  DDV_MaxChars(load, kEdit, "", 5);
  EXPECT_EQ(SendDlgItemMessageA(m_parent, kEdit, EM_GETLIMITTEXT, 0, 0), 5);
}

TEST_F(DataExchangeTest, TextChecksAndRadiosGoBothWays) {
  std::string text = "W1AW";
  int check = 1;
  int radio = 2;
  CDataExchange load(m_parent, false);
  DDX_Text(load, kEdit, text);
  DDX_Check(load, kCheck, check);
  DDX_Radio(load, kRadioFirst, radio);
  EXPECT_EQ(IsDlgButtonChecked(m_parent, kCheck), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(m_parent, kRadioFirst + 2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(m_parent, kRadioFirst), BST_UNCHECKED);

  SetEdit("K6XYZ");
  CheckDlgButton(m_parent, kCheck, BST_UNCHECKED);
  CheckRadioButton(m_parent, kRadioFirst, kRadioFirst + 2, kRadioFirst);
  CDataExchange save(m_parent, true);
  DDX_Text(save, kEdit, text);
  DDX_Check(save, kCheck, check);
  DDX_Radio(save, kRadioFirst, radio);
  EXPECT_EQ(text, "K6XYZ");
  EXPECT_EQ(check, 0);
  EXPECT_EQ(radio, 0);
}

}  // namespace
