/*
 * Pins the exact output of the seeded generator, so that equal seeds keep giving equal numbers.
 * The generator is a plain value: tests copy it before a draw and compare afterwards to see
 * whether its state moved. Ranges, weighted picks and named streams are then checked on top of the
 * raw sequence.
 */
#include "arena-format/movement/rng.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arena_format {
namespace {

TEST(RandomGenerator, FollowsTheSplitMix64ReferenceSequence) {
  Rng rng{0};
  EXPECT_EQ(rng.next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(rng.next(), 0x6E789E6AA1B965F4ULL);
  Rng again{0};
  // The top 53 bits scaled by 2^-53 give a double in [0, 1).
  EXPECT_EQ(again.unit(), static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 1.1102230246251565e-16);
}

TEST(RandomGenerator, WholeNumberRanges) {
  Rng rng{7};
  Rng before = rng;
  // Bounds round to the nearest whole number, halves away from zero: 2.5 becomes 3, and -0.5 below
  // becomes -1. A range holding one value still uses up a draw.
  EXPECT_EQ(rng.range_int(2.5, 2.5), 3);
  EXPECT_NE(rng, before);
  EXPECT_EQ(rng.range_int(5, 1), 5);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    std::int64_t v = rng.range_int(-0.5, 0.4);
    ASSERT_TRUE(v == -1 || v == 0) << v;
    seen[v + 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  for (int i = 0; i < 200; ++i) {
    std::int64_t v = rng.range_int(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
  }
}

TEST(RandomGenerator, WeightedPicks) {
  Rng rng{3};
  const std::vector<double> only_third{0, -1, 3};
  // Weights of zero or less cannot be picked, which leaves index 2.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(rng.pick_weighted(only_third), 2u);
  Rng before = rng;
  EXPECT_EQ(rng.pick_weighted({}), 0u);
  EXPECT_NE(rng, before);
  before = rng;
  const std::vector<double> zeros{0, 0};
  EXPECT_EQ(rng.pick_weighted(zeros), 0u);
  EXPECT_NE(rng, before);
  // [1, 1] splits at a unit number of one half.
  const std::vector<double> even{1, 1};
  for (std::uint64_t seed = 0; seed < 64; ++seed) {
    Rng probe{seed};
    double u = Rng{seed}.unit();
    EXPECT_EQ(probe.pick_weighted(even), u < 0.5 ? 0u : 1u);
  }
}

TEST(RandomGenerator, StreamsByNameAndIndex) {
  EXPECT_EQ(Rng::stream(42, "target:a", 0), Rng::stream(42, "target:a", 0));
  EXPECT_NE(Rng::stream(42, "target:a", 0), Rng::stream(42, "target:a", 1));
  EXPECT_NE(Rng::stream(42, "target:a", 0), Rng::stream(42, "target:b", 0));
  // state = mix64(seed ^ mix64(index + fnv1a64(name))), FNV-1a of "" is its basis.
  EXPECT_EQ(Rng::stream(0, "", 0).state, mix64(mix64(0xcbf29ce484222325ULL)));
}

}  // namespace
}  // namespace arena_format
