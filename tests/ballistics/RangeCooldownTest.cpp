/*
 * Exercises Range and Cooldown through their public calls. The Range tests clamp, draw random
 * values and load both ends from JSON, while the Cooldown test starts a timer and moves a test
 * world's clock by hand to watch it run out.
 */
#include <gtest/gtest.h>

#include "contracts/Cooldown.h"
#include "contracts/Range.h"
#include "platform/app/Engine.h"
#include "platform/data/LoadContext.h"
#include "support/World.h"

using fortfire::Cooldown;
using fortfire::Range;

TEST(Range, ClampKeepsValuesInsideTheEnds) {
  const Range r(2, 5);
  struct Case { float value, expected; };
  for (auto c : {Case{1, 2}, Case{2, 2}, Case{3.5f, 3.5f}, Case{5, 5}, Case{9, 5}, Case{-100, 2}})
    EXPECT_FLOAT_EQ(r.Clamp(c.value), c.expected) << c.value;
  EXPECT_FLOAT_EQ(Range(4, 4).Clamp(7), 4);
}

TEST(Range, RandomValueStaysBetweenTheEndsAndVaries) {
  const Range r(-1, 3);
  float low = 10, high = -10;
  // For evenly spread draws, each outer tenth checked below is 2.5% of the span of 4, so 2000
  // draws all but surely reach both.
  for (int i = 0; i < 2000; ++i) {
    const float v = r.RandomValue();
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 3.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, -0.9f);
  EXPECT_GT(high, 2.9f);
  EXPECT_FLOAT_EQ(Range(7, 7).RandomValue(), 7);
}

TEST(Range, DesignersSetBothEndsInData) {
  Range r;
  platform::LoadContext ctx;
  platform::FieldCodec<Range>::Read(nlohmann::json{{"_minValue", 10}, {"_maxValue", 30}}, r, ctx);
  EXPECT_FLOAT_EQ(r.MinValue(), 10);
  EXPECT_FLOAT_EQ(r.MaxValue(), 30);
  EXPECT_THROW(platform::FieldCodec<Range>::Read(nlohmann::json{{"_min", 1}}, r, ctx), platform::DataError);
}

TEST(Cooldown, RunsForItsIntervalOnTheGameClock) {
  fortfire::testing::World world;
  world.Step(1.0);
  Cooldown cooldown(0.5f);
  EXPECT_FALSE(cooldown.IsCoolingDown());
  cooldown.StartCooldown();
  EXPECT_TRUE(cooldown.IsCoolingDown());
  world.Step(0.25);
  EXPECT_TRUE(cooldown.IsCoolingDown());
  // The two steps total 0.5, the whole interval, so the cooldown must be over by now.
  world.Step(0.25);
  EXPECT_FALSE(cooldown.IsCoolingDown());
  EXPECT_FALSE(Cooldown().IsCoolingDown());
}
