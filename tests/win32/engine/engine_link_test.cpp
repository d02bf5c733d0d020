#include "engine/engine_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_codes.h"
#include "engine/engine_process.h"
#include "engine/engine_shared_memory.h"
#include "support/message_pump.h"

namespace {

struct Posted {
  WPARAM code;
  std::int32_t value;
};

std::vector<Posted> g_received;

LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == EngineLink::Message()) {
    g_received.push_back({wParam, static_cast<std::int32_t>(lParam)});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A top-level window of the engine's class standing in for the engine (these
// tests run alone), and one for KORVEN's main window.
class EngineLinkTest : public testing::Test, public EngineEvents {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TMmttyWd";
    RegisterClassA(&wc);
    m_peer = CreateWindowExA(0, wc.lpszClassName, "peer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
    m_main = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                             nullptr);
    ASSERT_TRUE(m_peer && m_main);
    m_link.SetMainWindow(m_main);
    g_received.clear();
  }
  void TearDown() override {
    DestroyWindow(m_peer);
    DestroyWindow(m_main);
  }

  std::int32_t MainValue() const { return static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(m_main)); }
  std::int32_t PeerValue() const { return static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(m_peer)); }
  bool WaitForPosts(size_t count) {
    return testsupport::PumpUntil([&] { return g_received.size() >= count; }, 5000);
  }

  void OnEngineCharacter(unsigned char character) override { m_characters.push_back(character); }
  void OnEngineTransmitState(int state) override {
    m_states.push_back(state);
    m_transmitState = state;  // as the console's Xmit and Rcve leave it
  }
  int TransmitState() const override { return m_transmitState; }
  void OnEngineFrequency(const std::string& text) override { m_frequencies.push_back(text); }
  bool UseSlashZero() const override { return m_slashZero; }

  EngineLink m_link;
  HWND m_peer = nullptr;
  HWND m_main = nullptr;
  bool m_slashZero = true;
  int m_transmitState = 0;
  std::vector<unsigned char> m_characters;
  std::vector<int> m_states;
  std::vector<std::string> m_frequencies;
};

TEST_F(EngineLinkTest, AnnouncementIsStoredAndAnsweredWithTheMainWindow) {
  EXPECT_FALSE(m_link.KnowsEngineWindow());
  EXPECT_EQ(m_link.EngineWindow(), HWND_BROADCAST);
  EXPECT_EQ(m_link.OnEngineMessage(engine::kEngineWindow, PeerValue(), *this), 0);
  EXPECT_EQ(m_link.EngineWindow(), m_peer);
  ASSERT_TRUE(WaitForPosts(1));
  EXPECT_EQ(g_received[0].code, engine::kAnswerHandle);
  EXPECT_EQ(g_received[0].value, MainValue());

  m_link.ForgetEngineWindow();
  EXPECT_EQ(m_link.EngineWindow(), HWND_BROADCAST);
}

TEST_F(EngineLinkTest, OnlyAnEngineWindowIsTakenFromAnAnnouncement) {
  const HWND foreign = m_main;  // a live window of another class
  const HWND gone = [] {
    HWND window = CreateWindowExA(0, "TMmttyWd", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    DestroyWindow(window);
    return window;
  }();
  for (const HWND announced : {foreign, gone, HWND{nullptr}}) {
    m_link.OnEngineMessage(engine::kEngineWindow, static_cast<LPARAM>(reinterpret_cast<LONG_PTR>(announced)), *this);
    EXPECT_FALSE(m_link.KnowsEngineWindow()) << announced;
  }
  testsupport::PumpFor(20);
  EXPECT_TRUE(g_received.empty());  // not answered either
  EXPECT_TRUE(EngineLink::IsEngineWindow(m_peer));
  EXPECT_FALSE(EngineLink::IsEngineWindow(foreign));
}

TEST_F(EngineLinkTest, HandleRequestBeforeAnnouncementGoesToEveryTopLevelWindow) {
  m_link.OnEngineMessage(engine::kRequestHandle, 0, *this);
  EXPECT_FALSE(m_link.KnowsEngineWindow());  // nothing stored
  ASSERT_TRUE(WaitForPosts(1));  // reached the peer through the broadcast handle
  EXPECT_EQ(g_received[0].code, engine::kAnswerHandle);
  EXPECT_EQ(g_received[0].value, MainValue());
}

TEST_F(EngineLinkTest, OutboundCharactersAndUserMessagesArriveInOrder) {
  m_link.OnEngineMessage(engine::kEngineWindow, PeerValue(), *this);
  m_link.PostCharacter('c');
  m_link.PostCharacter(0xD8);
  m_link.PostCharacter(0xE9);
  m_link.OnUserMessage(0x41);
  m_link.Post(engine::kTransmitControl, engine::kTransmit);
  ASSERT_TRUE(WaitForPosts(6));
  const std::vector<std::pair<WPARAM, std::int32_t>> expected = {
      {0, MainValue()}, {4, 'c'}, {4, 0x30}, {4, -23}, {4, 0x41}, {3, 2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_received[i].code, expected[i].first) << i;
    EXPECT_EQ(g_received[i].value, expected[i].second) << i;
  }
}

TEST_F(EngineLinkTest, InboundReportsReachTheirHooks) {
  struct Case {
    WPARAM code;
    LPARAM value;
  };
  const Case cases[] = {
      {engine::kReceivedCharacter, 'A'},   {engine::kReceivedCharacter, 0x30},
      {engine::kReceivedCharacter, 0x130}, {engine::kTransmitState, 1},
      {engine::kTransmitState, 2},         {engine::kTransmitState, 0},
      {engine::kFrequency, 14085},         {engine::kFrequency, 0},
      {engine::kFrequency, -5},            {engine::kFrequencyAlt, 7030},
      {0x8005, 1},                         {0x9999, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(m_link.OnEngineMessage(c.code, c.value, *this), 0);
  EXPECT_EQ(m_characters, (std::vector<unsigned char>{'A', 0xD8, 0x30}));
  EXPECT_EQ(m_states, (std::vector<int>{1, 0}));
  EXPECT_EQ(m_frequencies, (std::vector<std::string>{"14085", "7030"}));
  testsupport::PumpFor(50);
  EXPECT_TRUE(g_received.empty());  // none of these is answered
}

TEST_F(EngineLinkTest, AStateReportEqualToTheProgramsStateChangesNothing) {
  // After every handshake the engine repeats its state; after every switch it
  // reports the state it was told to take.
  for (const LPARAM report : {0, 0, 1, 1, 0, 0}) m_link.OnEngineMessage(engine::kTransmitState, report, *this);
  EXPECT_EQ(m_states, (std::vector<int>{1, 0}));
  m_transmitState = 1;  // the operator pressed Xmit
  m_link.OnEngineMessage(engine::kTransmitState, 1, *this);
  EXPECT_EQ(m_states, (std::vector<int>{1, 0}));
  testsupport::PumpFor(50);
  EXPECT_TRUE(g_received.empty());  // nothing is sent back for a report
}

TEST_F(EngineLinkTest, APercentIsNeverHandedToTheEngine) {
  m_link.OnEngineMessage(engine::kEngineWindow, PeerValue(), *this);
  for (const unsigned char c : {'5', '%', '0', '%', '#'}) m_link.PostCharacter(c);
  ASSERT_TRUE(WaitForPosts(4));
  testsupport::PumpFor(50);
  ASSERT_EQ(g_received.size(), 4u);
  EXPECT_EQ(g_received[1].value, '5');
  EXPECT_EQ(g_received[2].value, '0');
  EXPECT_EQ(g_received[3].value, '#');
}

TEST_F(EngineLinkTest, SlashZeroFollowsTheSetting) {
  m_slashZero = false;
  m_link.OnEngineMessage(engine::kReceivedCharacter, 0x30, *this);
  EXPECT_EQ(m_characters, (std::vector<unsigned char>{0x30}));
}

TEST(EngineSharedMemory, BlockHoldsTheBannerAndZeros) {
  EngineSharedMemory block;
  ASSERT_TRUE(block.Create());
  EXPECT_TRUE(block.IsCreated());
  HANDLE other = OpenFileMappingA(FILE_MAP_READ, FALSE, "MMTTY");
  ASSERT_NE(other, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(MapViewOfFile(other, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(bytes, nullptr);
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(bytes, &info, sizeof info);
  EXPECT_GE(info.RegionSize, EngineSharedMemory::kSize);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "KORVEN/MMTTY engine");
  bool restZero = true;
  for (DWORD i = 24; i < EngineSharedMemory::kSize; ++i) restZero = restZero && bytes[i] == 0;
  EXPECT_TRUE(restZero);
  UnmapViewOfFile(bytes);
  CloseHandle(other);

  block.Release();
  EXPECT_FALSE(block.IsCreated());
  HANDLE gone = OpenFileMappingA(FILE_MAP_READ, FALSE, "MMTTY");
  EXPECT_EQ(gone, nullptr);
  if (gone) CloseHandle(gone);
}

// What the engine looks for: its window class, and the block's name, size
// and banner, as literals.
TEST(EngineConstants, WindowClassAndSharedMemoryLayout) {
  EXPECT_STREQ(EngineLink::kWindowClass, "TMmttyWd");
  EXPECT_STREQ(EngineSharedMemory::kName, "MMTTY");
  EXPECT_EQ(EngineSharedMemory::kSize, 20692u);
  EXPECT_EQ(EngineSharedMemory::kNameOffset, 4u);
  EXPECT_STREQ(EngineSharedMemory::kBanner, "KORVEN/MMTTY engine");
  EXPECT_EQ(sizeof EngineSharedMemory::kBanner, 20u);  // 19 characters and the NUL, offsets 4..23
}

}  // namespace
