#include "panes/held_text_ring.h"

#include <gtest/gtest.h>

namespace {

TEST(HeldTextRing, HoldsAtMost255CharactersInOrder) {
  HeldTextRing ring;
  EXPECT_TRUE(ring.Empty());
  for (int i = 0; i < HeldTextRing::kCapacity; ++i) {
    EXPECT_TRUE(ring.Put(static_cast<unsigned char>(i))) << i;
  }
  EXPECT_TRUE(ring.Full());
  EXPECT_EQ(ring.Count(), 255);
  EXPECT_FALSE(ring.Put('x'));
  EXPECT_EQ(ring.Count(), 255);
  for (int i = 0; i < HeldTextRing::kCapacity; ++i) {
    const auto character = ring.Take();
    ASSERT_TRUE(character.has_value()) << i;
    EXPECT_EQ(*character, static_cast<unsigned char>(i));
  }
  EXPECT_TRUE(ring.Empty());
  EXPECT_FALSE(ring.Take().has_value());
}

TEST(HeldTextRing, WrapsAroundItsSlots) {
  HeldTextRing ring;
  // Push the indices around the 256 slots several times with a few held at once.
  int next = 0;
  int expected = 0;
  for (int round = 0; round < 1000; ++round) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ring.Put(static_cast<unsigned char>(next++ & 0xFF)));
    for (int i = 0; i < 3; ++i) {
      const auto character = ring.Take();
      ASSERT_TRUE(character.has_value());
      EXPECT_EQ(*character, static_cast<unsigned char>(expected++ & 0xFF));
    }
  }
  EXPECT_TRUE(ring.Empty());
}

}  // namespace
