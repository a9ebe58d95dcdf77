/*
 * Tests single tweens from start to end on a stepped game clock: timing, easing, delay, looping,
 * killing and the loss of their target. The later tests cover the transform helpers, including
 * shakes and punches, which must end exactly where they began. Most tests start a tween, step the
 * world to a known moment and compare the value with one worked out by hand. Where the path
 * matters and not just the end, they go frame by frame and keep the extreme.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "support/World.h"

using namespace platform;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  fortfire::testing::World world;
  Engine& engine = world.engine();
  GameObject& object = engine.CreateObject("Target");

  // Tweens a caller's variable through its address, so that variable must outlive every step of
  // the tween. The tween is bound to the fixture's object.
  std::shared_ptr<Tweener<float>> FloatTween(float& value, float end, float duration) {
    float* v = &value;
    return Tweens::To<float>(object, [v] { return *v; }, [v](const float& x) { *v = x; }, end, duration);
  }
};

TEST_F(TweenTest, ReachesItsEndValueAfterItsDurationOnTheGameClock) {
  float value = 0;
  int completions = 0;
  FloatTween(value, 10, 1.0f)->OnComplete([&] { ++completions; });
  world.Step(0.5);
  EXPECT_NEAR(value, 5, 0.01f);
  EXPECT_EQ(completions, 0);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  // Steps on past the end to show that a finished tween neither completes again nor stays in the
  // active list.
  world.Step(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EasedEndValuesAreExactAndBackOvershootsOnTheWay) {
  float value = 0, highest = 0;
  FloatTween(value, 1, 1.0f)->SetEase(Ease::OutBack);
  for (int i = 0; i < 60; ++i) {
    engine.StepFrames(1);
    // The peak lies between start and end, so it is sampled after each frame; one long step would
    // show only the final 1.
    highest = std::max(highest, value);
  }
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_GT(highest, 1.05f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
  float value = 0;
  FloatTween(value, 10, 1.0f)->SetDelay(0.5f);
  world.Step(0.25);
  value = 4;  // someone else moves the value before the tween starts
  world.Step(0.25);
  EXPECT_FLOAT_EQ(value, 4);
  world.Step(0.5);
  // Half of the way from 4, not from 0: 4 + (10 - 4) / 2 = 7.
  EXPECT_NEAR(value, 7, 0.05f);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case { LoopType type; float atHalfOfSecondLoop; float atEnd; };
  // At 1.5 s the second loop is half done. Restart repeats 0 to 10 and Yoyo runs 10 to 0, so both
  // read 5; Incremental goes on from 10 to 20 and reads 15.
  const Case cases[] = {
      {LoopType::Restart, 5, 10},
      {LoopType::Yoyo, 5, 0},
      {LoopType::Incremental, 15, 20},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    float value = 0;
    int steps = 0;
    FloatTween(value, 10, 1.0f)->SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    world.Step(1.5);
    EXPECT_NEAR(value, c.atHalfOfSecondLoop, 0.05f);
    world.Step(0.5);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, 2);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  float value = 0;
  bool completed = false;
  auto tween = FloatTween(value, 1, 0.2f);
  tween->SetLoops(Tween::ENDLESS, LoopType::Yoyo).OnComplete([&] { completed = true; });
  world.Step(10);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween->IsPlaying());
  // 10 s divided by 0.2 s a loop.
  EXPECT_EQ(tween->CompletedLoops(), 50);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
  float a = 0, b = 0;
  int completedA = 0, completedB = 0;
  auto ta = FloatTween(a, 10, 1.0f);
  ta->OnComplete([&] { ++completedA; });
  auto tb = FloatTween(b, 10, 1.0f);
  tb->OnComplete([&] { ++completedB; });
  world.Step(0.5);
  ta->Kill();
  // Passing true jumps to the end value and runs OnComplete, while the plain Kill above leaves its
  // value half-way and stays silent.
  tb->Kill(true);
  world.Step(1.0);
  EXPECT_NEAR(a, 5, 0.05f);
  EXPECT_EQ(completedA, 0);
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  auto& mover = engine.CreateObject("Mover");
  int completions = 0;
  auto tween = DOMove(mover.transform(), Vector3(10, 0, 0), 1.0f);
  tween->OnComplete([&] { ++completions; });
  world.Step(0.5);
  Destroy(mover);
  world.Step(1.0);  // must not touch the destroyed transform (ASan watches)
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TransformHelpersMoveScaleAndRotate) {
  Transform& t = object.transform();
  DOLocalMove(t, Vector3(0, 2, 0), 0.5f);
  DOScale(t, 3.0f, 0.5f);
  DORotate(t, Vector3(0, 90, 0), 0.5f);
  world.Step(0.5);
  EXPECT_NEAR(t.localPosition().y, 2, 1e-5f);
  EXPECT_NEAR(t.localScale().x, 3, 1e-5f);
  // A dot product of 1 means the quarter turn about y has brought forward onto the x axis.
  EXPECT_NEAR(glm::dot(t.forward(), Vector3(1, 0, 0)), 1, 1e-4f);
}

TEST_F(TweenTest, ShakesAndPunchesMoveAndComeBack) {
  Transform& t = object.transform();
  t.SetLocalPosition(Vector3(1, 2, 3));
  auto shake = DOShakePosition(t, 0.5f, Vector3(1), 20);
  float farthest = 0;
  for (int i = 0; i < 30; ++i) {
    engine.StepFrames(1);
    farthest = std::max(farthest, glm::length(t.localPosition() - Vector3(1, 2, 3)));
  }
  EXPECT_GT(farthest, 0.3f);
  // The strength is 1 on every axis, a vector of length 1.73, yet the offset as a whole must stay
  // within a length of 1.
  EXPECT_LE(farthest, 1.0001f);
  // Compared exactly: a shake that left even a rounding error behind would let an object drift
  // over many shakes.
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));

  DOPunchScale(t, Vector3(0.5f), 0.4f, 6);
  engine.StepFrames(4);
  EXPECT_GT(t.localScale().x, 1.05f);
  world.Step(0.5);
  EXPECT_EQ(t.localScale(), Vector3(1));
}

TEST_F(TweenTest, AShakesVibratoCountsItsSwingsOverTheWholeShakeHoweverLongItLasts) {
  Transform& t = object.transform();
  for (float duration : {0.25f, 1.0f, 3.0f}) {
    auto shake = DOShakePosition(t, duration, Vector3(1, 0, 0), 14, 0);
    engine.StepFrames(1);
    const auto& keys = shake->Keys();
    ASSERT_EQ(keys.size(), 16u) << duration;  // rest, 14 swings, rest
    int reversals = 0;
    // Compares neighbouring swings only, leaving out the rest keys at both ends: 14 swings make 13
    // pairs, and each pair must change sign.
    for (size_t i = 2; i + 1 < keys.size(); ++i)
      if ((keys[i].x > 0) != (keys[i - 1].x > 0)) ++reversals;
    EXPECT_EQ(reversals, 13) << duration;
    // Ends this shake before the next duration starts one on the same transform.
    shake->Kill();
  }
}

TEST_F(TweenTest, ShakesRepeatWithTheSameSeed) {
  // Each run reseeds the shared generator and shakes a new object, so both start from the same
  // state and must match exactly.
  auto run = [&] {
    Random::Shared().Seed(7);
    Transform& t = engine.CreateObject("Shaken").transform();
    DOShakeRotation(t, 0.3f, Vector3(0, 30, 0));
    engine.StepFrames(5);
    return t.localRotation();
  };
  Quaternion first = run();
  Quaternion second = run();
  EXPECT_EQ(first, second);
}

}  // namespace
