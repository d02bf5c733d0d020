// What the first status pane tells the operator without a box: a macro held
// back because the call sign is still the placeholder, and a logged contact.
#include "console_fixture.h"

#include "resource.h"

namespace consoletest {
namespace {

class ConsoleNotices : public ConsoleTest {
 protected:
  std::string FirstPane() {
    m_frame->OnIdleUpdate();
    return m_frame->StatusBar().GetPaneText(0);
  }
};

TEST_F(ConsoleNotices, TheDefaultCallSignNeverGoesOnTheAir) {
  ASSERT_EQ(m_doc->m_pSettings->callSign, "No Callsign Set");
  StationSettings& settings = *m_doc->m_pSettings;
  settings.currentMacroSet = 0;
  const struct {
    const char* macro;
    bool inserted;
  } cases[] = {{"'start'CQ CQ de 'mycall' k'stop'", false}, {"cq de %m k", false}, {"QRZ? 'theircall'", true}};
  for (const auto& c : cases) {
    Transmit().Clear();
    m_doc->m_startRequest = 0;
    settings.macroTexts[2] = c.macro;
    Console().SendMacro(2);
    Pump();
    if (c.inserted) {
      EXPECT_EQ(Text(m_doc->m_hXmitWnd), "QRZ? ") << c.macro;
    } else {
      EXPECT_EQ(Text(m_doc->m_hXmitWnd), "") << c.macro;
      EXPECT_EQ(m_doc->m_startRequest, 0) << c.macro;
      EXPECT_EQ(FirstPane(), " Set your call sign in General Setup ") << c.macro;
    }
  }
  EXPECT_EQ(m_frame->GetText(), "KORVEN 1.20 - - No Callsign Set");
}

TEST_F(ConsoleNotices, AnOwnCallSignGoesOutWithTheMacro) {
  m_doc->m_pSettings->callSign = "K6XYZ";
  m_doc->m_pSettings->macroTexts[2] = "cq de %m k";
  m_doc->m_pSettings->currentMacroSet = 0;
  Console().SendMacro(2);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd), "cq de K6XYZ k");
  EXPECT_EQ(FirstPane(), " Receiving ");
}

TEST_F(ConsoleNotices, ALoggedContactIsToldInTheFirstPane) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return msg == WM_COPYDATA ? TRUE : DefWindowProcA(hwnd, msg, wParam, lParam);
  };
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "DXbase";
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND logger = CreateWindowExA(0, "DXbase", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
  Field(CTesselDoc::kCtlCall).SetText("K1ABC");
  Field(CTesselDoc::kCtlFreq).SetText("14085");
  EXPECT_TRUE(Console().LogQso());
  const std::string pane = FirstPane();
  // " K1ABC logged 20m hh:mm ", at the UTC time of the log.
  EXPECT_EQ(pane.rfind(" K1ABC logged 20m ", 0), 0u) << pane;
  EXPECT_EQ(pane.size(), std::string(" K1ABC logged 20m 14:02 ").size()) << pane;
  EXPECT_EQ(pane[pane.size() - 4], ':') << pane;
  DestroyWindow(logger);
  UnregisterClassA("DXbase", GetModuleHandleA(nullptr));
}

}  // namespace
}  // namespace consoletest
