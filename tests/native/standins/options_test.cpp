#include "options.h"

#include <gtest/gtest.h>

namespace {

using standin::Options;
using standin::ParseOptions;

TEST(StandInOptions, EachOptionAndItsValue) {
  struct Case {
    const char* text;
    Options expected;
  };
  const Case cases[] = {
      {"", Options{}},
      {"ignore-close\n", Options{true, 0, 0}},
      {"close-delay 1500\n", Options{false, 1500, 0}},
      {"hang-on-close 60000", Options{false, 0, 60000}},
      {"ignore-close\r\nclose-delay 20\r\nhang-on-close 30\r\n", Options{true, 20, 30}},
      {"  close-delay\t7  \n", Options{false, 7, 0}},
      {"# ignore-close\n", Options{}},
      {"close-delay\n", Options{}},
      {"close-delay x\n", Options{}},
      {"close-delay -5\n", Options{}},
      {"close-delay 5ms\n", Options{}},
      {"close-delayed 5\n", Options{}},
      {"close-delay 4294967295\n", Options{false, 4294967295u, 0}},
      {"close-delay 4294967296\n", Options{}},
      {"ignore-closely\n", Options{}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.text), c.expected) << c.text;
}

}  // namespace
