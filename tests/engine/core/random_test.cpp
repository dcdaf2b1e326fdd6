/*
 * Checks that a seed alone fixes the random sequence and that both Range overloads stay within
 * their limits, reseeding the shared generator before each batch of draws.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Draw(std::uint32_t seed) {
  engine::Random::InitState(seed);
  std::vector<float> values;
  for (int i = 0; i < 100; ++i) values.push_back(engine::Random::Range(-2.0f, 3.0f));
  return values;
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  EXPECT_EQ(Draw(7), Draw(7));
  EXPECT_NE(Draw(7), Draw(8));
  for (float v : Draw(9)) {
    EXPECT_GE(v, -2.0f);
    EXPECT_LE(v, 3.0f);
  }
  engine::Random::InitState(1);
  bool sawMin = false;
  for (int i = 0; i < 1000; ++i) {
    const int n = engine::Random::Range(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LT(n, 6) << "the int range excludes its maximum";
    sawMin |= n == 3;
  }
  EXPECT_TRUE(sawMin);
  // Equal limits leave nothing to choose from, and the call returns that limit.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
