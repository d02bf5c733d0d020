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

// Counting across the wrap-around: the write index has passed slot 255 and
// stands below the read index.
TEST(HeldTextRing, CountsAcrossTheWrapAround) {
  HeldTextRing ring;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(ring.Put('a'));
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(ring.Take().has_value());
  EXPECT_TRUE(ring.Empty());
  EXPECT_EQ(ring.Count(), 0);
  struct Step {
    int puts;
    int count;
    bool full;
  };
  // Read index 200; the write index wraps at the 56th character.
  const Step steps[] = {{55, 55, false}, {1, 56, false}, {1, 57, false}, {197, 254, false}, {1, 255, true}};
  for (const Step& step : steps) {
    for (int i = 0; i < step.puts; ++i) ASSERT_TRUE(ring.Put('b'));
    EXPECT_EQ(ring.Count(), step.count);
    EXPECT_EQ(ring.Full(), step.full) << step.count;
    EXPECT_FALSE(ring.Empty()) << step.count;
  }
  EXPECT_FALSE(ring.Put('c'));
  EXPECT_EQ(ring.Count(), 255);
  for (int left = 254; left >= 0; --left) {
    ASSERT_EQ(ring.Take(), std::optional<unsigned char>('b'));
    EXPECT_EQ(ring.Count(), left);
  }
  EXPECT_TRUE(ring.Empty());
}

// One character held and taken at each of the 256 slots in turn.
TEST(HeldTextRing, EverySlotHoldsAndGivesBack) {
  HeldTextRing ring;
  for (int slot = 0; slot < 300; ++slot) {
    ASSERT_TRUE(ring.Put(static_cast<unsigned char>(slot)));
    EXPECT_EQ(ring.Count(), 1) << slot;
    EXPECT_EQ(ring.Take(), std::optional<unsigned char>(static_cast<unsigned char>(slot)));
    EXPECT_EQ(ring.Count(), 0) << slot;
  }
}

}  // namespace
