// Keys pressed while an engine routine waits for the engine to go get the
// program's own key handling, as in the main loop. The keys go through the
// system's input queue to the foreground window.
#include <algorithm>
#include <initializer_list>

#include "console/tessel_view.h"
#include "engine_frame_fixture.h"
#include "panes/receive_pane.h"
#include "panes/transmit_pane.h"
#include "support/message_pump.h"

namespace {

using enginetest::EngineFrameTest;
using Lines = std::vector<std::string>;

constexpr UINT kShowDisplay = 1090;

struct Stroke {
  WORD key;
  bool up;
};

// Alt + key as the keyboard sends it.
std::vector<Stroke> AltChord(WORD key) {
  return {{VK_MENU, false}, {key, false}, {key, true}, {VK_MENU, true}};
}

std::vector<Stroke> Tap(WORD key) {
  return {{key, false}, {key, true}};
}

UINT SendKeys(const std::vector<Stroke>& strokes) {
  std::vector<INPUT> inputs;
  for (const Stroke& s : strokes) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = s.key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(s.key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = s.up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::string Text(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct KeyCase {
  const char* name;
  std::vector<Stroke> keys;
  bool transmittingBefore;
  int transmitStateAfter;
  const char* engineLine;  // what the key makes the program post to the engine
  bool unsentTextStays;     // receiving ends by taking the sent text out of the pane
};

class KeysDuringWait : public EngineFrameTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysDuringWait, GetTheProgramsOwnHandling) {
  const KeyCase& c = GetParam();
  Start("");
  SettledLog();
  // The quiet engine: the engine started by the wait would report that it
  // receives, and so end the transmission the key started.
  SetEngineOptions("quiet\nclose-delay 1000\n");
  if (c.transmittingBefore) m_doc->m_pConsole->Xmit();
  m_doc->m_pRcvEdit->AppendAll("RYRYRY");
  SetForegroundWindow(Frame());
  SetFocus(m_doc->m_hXmitWnd);
  SendMessageA(m_doc->m_hXmitWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("CQ TEST"));
  testsupport::PumpFor(50);
  ASSERT_EQ(GetFocus(), m_doc->m_hXmitWnd);
  const std::string received = Text(m_doc->m_hRcvWnd);
  ClearLog();

  // Posted messages come before input: the click starts its wait first, and
  // the keys arrive while it waits.
  PostMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  ASSERT_EQ(SendKeys(c.keys), c.keys.size());
  ASSERT_TRUE(WaitForLogLine("cmdline -t"));
  testsupport::PumpFor(100);

  EXPECT_EQ(m_doc->m_transmitState, c.transmitStateAfter);
  const Lines log = SettledLog();
  // Handled inside the wait: the closing engine still heard it.
  const auto posted = std::find(log.begin(), log.end(), c.engineLine);
  const auto closed = std::find(log.begin(), log.end(), "close");
  EXPECT_TRUE(posted != log.end() && posted < closed) << testing::PrintToString(log);
  // Neither pane was cleared nor typed into.
  if (c.unsentTextStays) EXPECT_EQ(Text(m_doc->m_hXmitWnd).rfind("CQ TEST", 0), 0u) << Text(m_doc->m_hXmitWnd);
  EXPECT_EQ(Text(m_doc->m_hXmitWnd).find('+'), std::string::npos) << Text(m_doc->m_hXmitWnd);
  EXPECT_NE(Text(m_doc->m_hRcvWnd).find("RYRYRY"), std::string::npos);
}

const KeyCase kKeyCases[] = {
    {"AltX", AltChord('X'), false, 1, "code 3 value 2", true},
    {"AltR", AltChord('R'), true, 0, "code 3 value 1", false},
    {"NumericPadPlus", Tap(VK_ADD), false, 1, "code 3 value 2", true},
    {"EscAborts", Tap(VK_ESCAPE), true, 0, "code 3 value 0", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeysDuringWait, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The status bar during a wait: the operator's Alt+X starts a transmission
// while the program waits for the engine to go, and the first pane says so
// before the wait is over.
struct WaitWatch {
  static inline CTesselDoc* s_doc = nullptr;
  static inline CMainFrame* s_frame = nullptr;
  static inline int s_ticks = 0;
  static inline std::vector<std::string> s_seen;  // the first pane while transmitting

  static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (++s_ticks == 1) {
      SendKeys(AltChord('X'));
      return;
    }
    if (s_doc->m_transmitState == 1) s_seen.push_back(s_frame->StatusBar().GetPaneText(0));
  }
};

class StatusDuringWait : public EngineFrameTest {};

TEST_F(StatusDuringWait, TheFirstPaneShowsATransmissionStartedInTheWait) {
  Start("");
  SettledLog();
  SetEngineOptions("close-delay 1500\n");
  SetForegroundWindow(Frame());
  SetFocus(m_doc->m_hXmitWnd);
  testsupport::PumpFor(50);
  m_frame->OnIdleUpdate();
  ASSERT_EQ(m_frame->StatusBar().GetPaneText(0), " Receiving ");
  WaitWatch::s_doc = m_doc;
  WaitWatch::s_frame = m_frame;
  WaitWatch::s_ticks = 0;
  WaitWatch::s_seen.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &WaitWatch::OnTick);
  // Show Display closes the engine first and waits for it to go.
  SendMessageA(Frame(), WM_COMMAND, kShowDisplay, 0);
  KillTimer(nullptr, timer);
  EXPECT_EQ(m_doc->m_transmitState, 1);
  ASSERT_FALSE(WaitWatch::s_seen.empty());
  EXPECT_EQ(WaitWatch::s_seen.back(), " Transmitting ");
}

}  // namespace
