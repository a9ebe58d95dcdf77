/*
 * Checks the easing curves as plain functions of time, with no engine or tween involved. One test
 * runs the whole curve table through its end points, the next compares chosen curves with values
 * worked out by hand. The last two cover the curves that leave the range 0 to 1 on purpose, and
 * the joints of the in-out forms.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

// Listed by hand, so a new curve is tested only once it is added here.
const Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,      Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,     Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,    Ease::InOutQuart,  Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,      Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc,   Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,     Ease::OutBack,     Ease::InOutBack,   Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(EnumName(e));
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    // Just inside the ends the curves are continuous (no jump to the far end).
    EXPECT_NEAR(Evaluate(e, 0.0001f), 0, 0.02f);
    // The tolerance must allow for steep ends: a circular InCirc is still about 0.014 short of 1
    // here, as sqrt(1 - 0.9999^2) is 0.014.
    EXPECT_NEAR(Evaluate(e, 0.9999f), 1, 0.02f);
  }
}

// The expected values come from the formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and OutExpo is
// 1 - 2^-5 = 0.96875.
TEST(EaseTest, MidpointsOfSymmetricAndPowerCurves) {
  struct Case { Ease ease; float t; float expected; };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(EnumName(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(EaseTest, BackEasesOvershootByTheirOvershoot) {
  // InBack dips below zero, OutBack rises above one; more overshoot goes further.
  float lowest = 0, highest = 0;
  for (int i = 1; i < 100; ++i) {
    // The extremes lie inside the curve, near 0.42 for InBack and 0.58 for OutBack, so it is
    // scanned in hundredths.
    lowest = std::min(lowest, Evaluate(Ease::InBack, i / 100.0f));
    highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
  }
  EXPECT_NEAR(lowest, -0.1002f, 2e-3f);  // the classic 10 % undershoot of s = 1.70158
  EXPECT_NEAR(highest, 1.1002f, 2e-3f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 4.0f), Evaluate(Ease::OutBack, 0.6f, 1.0f));
  // With no overshoot the back term vanishes and the plain cubic remains: 1 - 0.4^3 = 0.936.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0.6f, 0.0f), Evaluate(Ease::OutCubic, 0.6f));
}

TEST(EaseTest, ElasticLeavesTheRangeAndInOutCurvesMeetInTheMiddle) {
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f);
  EXPECT_NEAR(Evaluate(Ease::InOutElastic, 0.5f), 0.5f, 1e-4f);
  EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-4f);
}

}  // namespace
