#include "options.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using standin::Options;
using standin::ParseOptions;

// The defaults with one change.
Options With(const std::function<void(Options&)>& change) {
  Options options;
  change(options);
  return options;
}

TEST(StandInOptions, DefaultsAreTheFaithfulEngine) {
  const Options options = ParseOptions("");
  EXPECT_TRUE(options.repeatAnnouncement);
  EXPECT_TRUE(options.statePosts);
  EXPECT_TRUE(options.levelReports);
  EXPECT_TRUE(options.transmitReports);
  EXPECT_TRUE(options.echo);
  EXPECT_EQ(options.remoteTimeoutMs, 15000u);
  EXPECT_EQ(options.characterMs, 165u);
  EXPECT_FALSE(options.ignoreClose);
  EXPECT_EQ(options.closeDelayMs, 0u);
  EXPECT_EQ(options.hangOnCloseMs, 0u);
}

TEST(StandInOptions, EachOptionAndItsValue) {
  struct Case {
    const char* text;
    Options expected;
  };
  const Options quiet = With([](Options& o) {
    o.repeatAnnouncement = o.statePosts = o.levelReports = o.transmitReports = o.echo = false;
  });
  const Case cases[] = {
      {"", Options{}},
      {"ignore-close\n", With([](Options& o) { o.ignoreClose = true; })},
      {"close-delay 1500\n", With([](Options& o) { o.closeDelayMs = 1500; })},
      {"hang-on-close 60000", With([](Options& o) { o.hangOnCloseMs = 60000; })},
      {"ignore-close\r\nclose-delay 20\r\nhang-on-close 30\r\n", With([](Options& o) {
         o.ignoreClose = true;
         o.closeDelayMs = 20;
         o.hangOnCloseMs = 30;
       })},
      {"  close-delay\t7  \n", With([](Options& o) { o.closeDelayMs = 7; })},
      {"# ignore-close\n", Options{}},
      {"close-delay\n", Options{}},
      {"close-delay x\n", Options{}},
      {"close-delay -5\n", Options{}},
      {"close-delay 5ms\n", Options{}},
      {"close-delayed 5\n", Options{}},
      {"close-delay 4294967295\n", With([](Options& o) { o.closeDelayMs = 4294967295u; })},
      {"close-delay 4294967296\n", Options{}},
      {"ignore-closely\n", Options{}},
      {"quiet\n", quiet},
      {"quiet\r\nignore-close\r\n", With([](Options& o) {
         o.repeatAnnouncement = o.statePosts = o.levelReports = o.transmitReports = o.echo = false;
         o.ignoreClose = true;
       })},
      {"quietly\n", Options{}},
      {"announce-once\n", With([](Options& o) { o.repeatAnnouncement = false; })},
      {"no-state-posts\n", With([](Options& o) { o.statePosts = false; })},
      {"no-level-reports\n", With([](Options& o) { o.levelReports = false; })},
      {"no-transmit-reports\n", With([](Options& o) { o.transmitReports = false; })},
      {"no-echo\n", With([](Options& o) { o.echo = false; })},
      {"remote-timeout 3000\n", With([](Options& o) { o.remoteTimeoutMs = 3000; })},
      {"character-ms 20\n", With([](Options& o) { o.characterMs = 20; })},
      {"character-ms\n", Options{}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.text), c.expected) << c.text;
}

}  // namespace
