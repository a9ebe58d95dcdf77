/*
 * Checks the seeded generator by replaying sequences, testing bounds and averaging many geometric
 * draws. Fixed seeds make the statistical checks repeatable. Every draw moves the state on, so two
 * generators agree only if they make the same calls in the same order.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/Random.h"

using platform::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(42), b(7);
  b.Seed(42);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.Value(), b.Value());
    // Mixing kinds of draw also shows that each consumes the same amount of state in both
    // generators.
    ASSERT_EQ(a.Range(-5, 5), b.Range(-5, 5));
    ASSERT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
  }
  Random c(43);
  std::vector<float> fromA, fromC;
  for (int i = 0; i < 16; ++i) {
    fromA.push_back(a.Value());
    fromC.push_back(c.Value());
  }
  EXPECT_NE(fromA, fromC);
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random& shared = Random::Shared();
  shared.Seed(99);
  const float first = shared.Value();
  const int second = shared.Range(0, 1000);
  shared.Seed(99);
  EXPECT_EQ(shared.Value(), first);
  EXPECT_EQ(shared.Range(0, 1000), second);
  EXPECT_EQ(shared.CurrentSeed(), 99u);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const float f = random.Range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
    // Float bounds may come in either order, whereas the integer overload returns its first
    // argument for an empty or reversed range, as Range(5, 2) does below.
    const float reversed = random.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
    const int n = random.Range(-3, 4);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 4);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value of [-3, 4) turns up, the top one never
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
  // The span is 4294967295, too large for an int, so the width can't be computed in plain int
  // arithmetic.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, GeometricDrawsHaveTheirShape) {
  Random random(5);
  platform::Vector3 sumInside(0), sumOn(0);
  float maxInsideLength = 0;
  constexpr int DRAWS = 20000;
  for (int i = 0; i < DRAWS; ++i) {
    const auto inside = random.InsideUnitSphere();
    ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
    maxInsideLength = std::max(maxInsideLength, glm::length(inside));
    sumInside += inside;
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    const auto on = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    sumOn += on;
  }
  // Uniform spreads are centred and reach out to the surface.
  EXPECT_LT(glm::length(sumInside / float(DRAWS)), 0.03f);
  // The mean of 20000 independent unit vectors is typically about 1/sqrt(20000) = 0.007 long, well
  // under the limit.
  EXPECT_LT(glm::length(sumOn / float(DRAWS)), 0.03f);
  // About 3% of a uniform ball's volume (1 - 0.99^3) lies beyond 0.99, some 600 of these draws.
  EXPECT_GT(maxInsideLength, 0.99f);
}
