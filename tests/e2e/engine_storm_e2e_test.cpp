// Another process floods the running KORVEN.EXE with engine messages of
// random codes and values while the operator types and the engine reports
// text: KORVEN neither crashes nor stops answering, the intended text arrives
// whole and in order, and its memory stays flat.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "control_ids.h"
#include "korven_session.h"
#include "support/message_pump.h"

namespace {

using namespace e2e::control;

constexpr int kRounds = 2;
constexpr int kStormPerRound = 20000;
constexpr int kIntendedEvery = 16;  // storm messages between two intended characters
constexpr int kTypedEvery = 64;     // storm messages between two typed characters
// A window that has not answered within this long counts as hung; the
// longest answer actually seen is printed with the figures.
constexpr UINT kHungAfterMs = 5000;
constexpr SIZE_T kFlatMemoryBytes = 8 * 1024 * 1024;
constexpr std::uint32_t kSeed = 20261215;

double Milliseconds() {
  static const double frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

// The process's committed private memory (Wine reports it as the page-file use).
SIZE_T PrivateBytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return counters.PagefileUsage;
}

// One engine message of the storm: codes KORVEN does not know, received
// characters above 255 (shown as lower-case letters, or dropped control
// codes), frequency reports of any value, transmit states other than 0 and 1.
std::pair<WPARAM, std::int32_t> StormMessage(std::mt19937& random) {
  const auto any = static_cast<std::int32_t>(random());
  const auto high = static_cast<std::uint32_t>(random()) & 0xFFFFFF00u;
  const std::uint32_t above255 = high == 0 ? 0x100u : high;
  switch (random() % 6) {
    case 0: {
      WPARAM code = 0;
      do {
        code = random() & 0xFFFF;
      } while (code == 0x8000 || code == 0x8001 || code == 0x8002 || code == 0x8003 || code == 0x8004 ||
               code == 0x8013);
      return {code, any};
    }
    case 1:
      return {0x8003, static_cast<std::int32_t>(above255 | ('a' + random() % 26))};
    case 2: {
      const std::uint32_t dropped[] = {0x00, 0x07, 0x0A, 0x1F};
      return {0x8003, static_cast<std::int32_t>(above255 | dropped[random() % 4])};
    }
    case 3:
      return {0x8013, any};
    case 4:
      return {0x8002, any};
    default:
      return {0x8004, any == 0 || any == 1 ? any + 2 : any};
  }
}

// What the receive pane shows of the intended text: the storm's own
// characters are lower-case letters and never part of it.
std::string WithoutStormLetters(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (c < 'a' || c > 'z') kept += c;
  }
  return kept;
}

std::string ShownForm(const std::string& received) {
  std::string shown;
  for (const char c : received) {
    if (c == '\r') {
      shown += "\r\n";
    } else {
      shown += c == '0' ? '\xD8' : c;
    }
  }
  return shown;
}

std::string IntendedText(int round) {
  std::string text;
  for (int line = 0; text.size() < kStormPerRound / kIntendedEvery; ++line) {
    text += "R" + std::to_string(round) + " CQ TEST DE K1ABC 5NN " + std::to_string(line) + " QSL TU\r";
  }
  return text.substr(0, kStormPerRound / kIntendedEvery);
}

TEST(KorvenEngineStorm, RandomEngineMessagesNeitherCrashNorHangNorLoseText) {
  e2e::KorvenSession session;
  ASSERT_TRUE(session.Start());
  const HWND main = session.MainWindow();
  const HWND transmit = e2e::FindChildById(main, kTransmitPane);
  ASSERT_NE(transmit, nullptr);
  const UINT engineMessage = RegisterWindowMessageA("MMTTY");
  const SIZE_T memoryAtStart = PrivateBytes(session.Process().Handle());
  ASSERT_GT(memoryAtStart, 0u);

  std::string received;
  std::string typed;
  SIZE_T memoryAfterRound[kRounds] = {};
  int stormMessages = 0;
  int probes = 0;
  int unanswered = 0;
  double longestAnswer = 0.0;
  const double started = Milliseconds();
  std::mt19937 random(kSeed);

  for (int round = 0; round < kRounds; ++round) {
    const std::string intended = IntendedText(round);
    const std::string typing = "ROUND " + std::to_string(round) + " TYPED WHILE THE STORM RAGES ";
    std::atomic<bool> posting{true};
    std::atomic<int> posted{0};
    std::thread storm([&] {
      const auto post = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // A full queue refuses a post: offer it again until it is taken.
        while (!PostMessageA(window, message, wParam, lParam)) std::this_thread::yield();
      };
      size_t nextIntended = 0;
      size_t nextTyped = 0;
      for (int i = 0; i < kStormPerRound; ++i) {
        const auto [code, value] = StormMessage(random);
        post(main, engineMessage, code, static_cast<LPARAM>(value));
        posted.fetch_add(1);
        if (i % kIntendedEvery == 0 && nextIntended < intended.size()) {
          post(main, engineMessage, 0x8003, static_cast<unsigned char>(intended[nextIntended++]));
        }
        if (i % kTypedEvery == 0 && nextTyped < typing.size()) {
          post(transmit, WM_CHAR, static_cast<unsigned char>(typing[nextTyped++]), 1);
        }
      }
      while (nextIntended < intended.size()) {
        post(main, engineMessage, 0x8003, static_cast<unsigned char>(intended[nextIntended++]));
      }
      while (nextTyped < typing.size()) post(transmit, WM_CHAR, static_cast<unsigned char>(typing[nextTyped++]), 1);
      posting = false;
    });

    received += intended;
    typed += typing;
    const std::string expected = ShownForm(received);
    const auto probe = [&] {
      const double before = Milliseconds();
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kHungAfterMs, &result)) ++unanswered;
      longestAnswer = std::max(longestAnswer, Milliseconds() - before);
      ++probes;
    };
    // The window is asked every 20 ms while the storm lasts and until all
    // the intended text is shown.
    const bool arrived = testsupport::PumpUntil(
        [&] {
          probe();
          if (posting) return false;
          return WithoutStormLetters(session.ControlText(kReceivePane)) == expected;
        },
        180000);
    storm.join();
    stormMessages += posted.load();
    ASSERT_TRUE(session.Process().Running());
    ASSERT_TRUE(arrived) << "round " << round;
    memoryAfterRound[round] = PrivateBytes(session.Process().Handle());
  }
  const double duration = Milliseconds() - started;

  EXPECT_EQ(session.ControlText(kTransmitPane), typed);
  EXPECT_EQ(unanswered, 0);
  EXPECT_LT(memoryAfterRound[kRounds - 1], memoryAfterRound[0] + kFlatMemoryBytes)
      << memoryAfterRound[0] << " then " << memoryAfterRound[kRounds - 1];
  std::printf(
      "engine storm: %d random engine messages plus %zu intended characters and %zu typed in %.1f s; "
      "%d probes, longest answer %.1f ms; private memory %zu kB at start, %zu kB after round 1, %zu kB after "
      "round 2\n",
      stormMessages, received.size(), typed.size(), duration / 1000.0, probes, longestAnswer, memoryAtStart / 1024,
      memoryAfterRound[0] / 1024, memoryAfterRound[kRounds - 1] / 1024);
  EXPECT_EQ(session.Close(), 0);
}

}  // namespace
