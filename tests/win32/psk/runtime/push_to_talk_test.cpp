// The push-to-talk line over a recording stand-in for the serial calls, and
// over the real calls as far as Wine offers a port.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psk/runtime/push_to_talk_win32.h"

namespace {

class RecordingLines : public SerialLines {
 public:
  bool openFails = false;
  std::vector<std::string> calls;

  HANDLE Open(const std::string& name) override {
    calls.push_back("open " + name);
    return openFails ? INVALID_HANDLE_VALUE : kPort;
  }
  void SetLines(HANDLE port, bool raised) override {
    calls.push_back(std::string(raised ? "raise" : "drop") + (port == kPort ? "" : " wrong port"));
  }
  void Close(HANDLE port) override { calls.push_back(port == kPort ? "close" : "close wrong port"); }

  static inline const HANDLE kPort = reinterpret_cast<HANDLE>(0x1234);
};

using Calls = std::vector<std::string>;

TEST(PushToTalkLine, PortZeroOrOutsideOneToFourNeverOpensAPort) {
  for (int port : {0, -1, 5, 255}) {
    RecordingLines lines;
    PushToTalkLine line(lines);
    line.Raise(port);
    EXPECT_FALSE(line.Keyed()) << port;
    line.Drop();
    EXPECT_EQ(lines.calls, Calls{}) << port;
  }
}

TEST(PushToTalkLine, RaiseOpensTheNamedPortAndAssertsTheLinesOnce) {
  for (int port = 1; port <= 4; ++port) {
    RecordingLines lines;
    PushToTalkLine line(lines);
    line.Raise(port);
    EXPECT_TRUE(line.Keyed());
    line.Raise(port);  // already up: nothing more
    line.Drop();
    EXPECT_FALSE(line.Keyed());
    line.Drop();  // already down: nothing more
    const std::string name = "COM" + std::to_string(port);
    EXPECT_EQ(lines.calls, (Calls{"open " + name, "raise", "drop", "close"}));
  }
}

TEST(PushToTalkLine, APortThatCannotBeOpenedLeavesTheLineDownSilently) {
  RecordingLines lines;
  lines.openFails = true;
  PushToTalkLine line(lines);
  line.Raise(2);
  EXPECT_FALSE(line.Keyed());
  line.Drop();
  EXPECT_EQ(lines.calls, Calls{"open COM2"});
}

TEST(PushToTalkLine, TheLineDropsWhenItsOwnerGoesAway) {
  RecordingLines lines;
  {
    PushToTalkLine line(lines);
    line.Raise(1);
  }
  EXPECT_EQ(lines.calls, (Calls{"open COM1", "raise", "drop", "close"}));
}

// Wine maps COM1 to the first serial device of the machine, if it has one
// the user may open; either way the line ends down and the port closed.
TEST(PushToTalkLine, TheSystemCallsKeyAndReleaseCom1WhereWineOffersIt) {
  PushToTalkLine line;
  line.Raise(1);
  const bool keyed = line.Keyed();
  line.Drop();
  EXPECT_FALSE(line.Keyed());
  if (keyed) {
    // Released: the port can be opened exclusively again.
    HANDLE again = CreateFileA("COM1", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    if (again != INVALID_HANDLE_VALUE) CloseHandle(again);
  } else {
    std::printf("COM1 cannot be opened here: the line stayed down\n");
  }
}

}  // namespace
