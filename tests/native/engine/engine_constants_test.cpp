// Numbers only the peers know: the engine message's name and codes as the
// engine's author documents them, the window messages the signal engine posts
// to the panes and the command ids. A mistyped one drops every message of its
// kind, so each is pinned here as a literal.

#include "engine/engine_codes.h"
#include "engine/view_modes.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

struct CodeCase {
  const char* name;
  std::int64_t value;
  std::int64_t expected;
};

void ExpectAll(std::initializer_list<CodeCase> cases) {
  for (const CodeCase& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(EngineConstants, MessageNameAndNoWindowHandle) {
  EXPECT_EQ(std::string_view(engine::kMessageName), "MMTTY");
  EXPECT_EQ(sizeof engine::kMessageName, 6u);
  EXPECT_EQ(engine::kNoEngineWindow, 0xFFFFu);
  EXPECT_EQ(engine::kSlashedZero, 0xD8);
}

TEST(EngineConstants, OutboundCodes) {
  ExpectAll({
      {"answer handle", engine::kAnswerHandle, 0},
      {"transmit control", engine::kTransmitControl, 3},
      {"send character", engine::kSendCharacter, 4},
      {"move window", engine::kMoveWindow, 5},
      {"size window", engine::kSizeWindow, 6},
      {"open setup", engine::kOpenSetup, 13},
      {"prepare docked", engine::kPrepareDocked, 16},
  });
}

TEST(EngineConstants, TransmitControlValues) {
  ExpectAll({
      {"abort now", engine::kAbortNow, 0},
      {"receive", engine::kReceive, 1},
      {"transmit", engine::kTransmit, 2},
  });
}

TEST(EngineConstants, InboundCodes) {
  ExpectAll({
      {"engine window", engine::kEngineWindow, 0x8000},
      {"request handle", engine::kRequestHandle, 0x8001},
      {"frequency (alternative)", engine::kFrequencyAlt, 0x8002},
      {"received character", engine::kReceivedCharacter, 0x8003},
      {"transmit state", engine::kTransmitState, 0x8004},
      {"frequency", engine::kFrequency, 0x8013},
  });
}

TEST(InternalMessages, DecodedCharacterAndTransmitRequest) {
  ExpectAll({
      {"decoded PSK character", WM_PSK_CHARACTER, 2024},
      {"request for the next characters", WM_XMIT_REQUEST, 2025},
  });
}

TEST(CommandIds, MenuButtonAndAcceleratorIds) {
  ExpectAll({
      {"Xmit", IDC_XMIT, 1060},
      {"General Setup", ID_GENERAL_SETUP, 32784},
      {"MMTTY Setup", ID_MMTTY_SETUP, 32796},
      {"Save Rx Text", ID_FILE_SAVE, 57603},
      {"Save Rx Text As", ID_FILE_SAVE_AS, 57604},
      {"Clear RX", IDC_CLEAR_RX, 1092},
      {"Clear TX", IDC_CLEAR_TX, 1093},
      {"capture Name", ID_CAPTURE_NAME, 32807},
      {"capture Notes", ID_CAPTURE_NOTES, 32808},
      {"capture QTH", ID_CAPTURE_QTH, 32809},
      {"capture State", ID_CAPTURE_STATE, 32810},
      {"capture Call", ID_CAPTURE_CALL, 32811},
      {"capture Grid", ID_CAPTURE_GRID, 32812},
      {"capture IOTA", ID_CAPTURE_IOTA, 32813},
      {"capture RSTR", ID_CAPTURE_RSTR, 32814},
      {"capture RSTS", ID_CAPTURE_RSTS, 32815},
      {"receive pane menu", IDR_RCV_CONTEXT, 131},
      {"transmit pane menu", IDR_XMIT_CONTEXT, 132},
      {"main menu", IDR_MAINFRAME, 128},
      {"console form", IDD_TESSEL_FORM, 101},
  });
}

TEST(EngineConstants, CommandLinesOfEachLook) {
  EXPECT_EQ(std::string_view(engine::kFullPanel), "MMTTY.EXE -r");
  EXPECT_EQ(std::string_view(engine::kDisplayOnly), "MMTTY.EXE -t");
  EXPECT_EQ(std::string_view(engine::kFullPanelDocked), "MMTTY.EXE -r -d");
  EXPECT_EQ(std::string_view(engine::kDisplayDocked), "MMTTY.EXE -t -d");
  EXPECT_EQ(std::string_view(engine::kMinimised), "MMTTY.EXE -m");
}

}  // namespace
