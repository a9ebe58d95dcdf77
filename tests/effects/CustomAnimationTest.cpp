/*
 * Steps a simulated clock and checks the shared life cycle of the animations: Play starts from the
 * origin, a replay kills the running sequence along with its callback, and Stop ends it without
 * calling back. With linear easing the expected values follow directly from elapsed time, so each
 * can be worked out by hand. The tests differ in the animation used and cover delays, endless
 * loops and the value left behind after a stop.
 */
#include <gtest/gtest.h>

#include "effects/FadeAnimation.h"
#include "effects/ImpulseAnimation.h"
#include "effects/LoopingHelpAnimation.h"
#include "effects/ScaleAnimation.h"
#include "effects/UIMoveAnimation.h"
#include "platform/app/Engine.h"
#include "support/World.h"

namespace fortfire {
namespace {

using platform::Vector3;

// Linear by default, so that half the duration means half the distance in the expectations.
AnimationProperties Seconds(float d, platform::Ease ease = platform::Ease::Linear) {
  AnimationProperties p;
  p._duration = d;
  p._ease = ease;
  return p;
}

// The members below are initialised in the order they are declared, and each reference is taken
// from an earlier one, so world has to stay first.
class CustomAnimationTest : public ::testing::Test {
 protected:
  testing::World world;
  platform::Engine& engine = world.engine();
  platform::GameObject& object = engine.CreateObject("Animated");
  platform::Transform& t = object.transform();
  float Scale() const { return t.localScale().x; }
};

TEST_F(CustomAnimationTest, ReplayKillsTheRunningSequenceAndStartsFromTheOrigin) {
  auto& scale = object.AddComponent<ScaleAnimation>();
  scale.Setup(&t, Vector3(0), Vector3(2));
  scale.SetProperties(Seconds(1));
  int calls = 0;
  scale.Play([&] { ++calls; });
  world.Step(0.5);
  EXPECT_NEAR(Scale(), 1, 0.02f);
  scale.Play([&] { ++calls; });
  // Play itself puts the scale back to the origin, before a frame has run.
  EXPECT_FLOAT_EQ(Scale(), 0);
  world.Step(0.75);
  // Counted from the replay: 0.75 s of 1 s from 0 to 2 gives 1.5.
  EXPECT_NEAR(Scale(), 1.5f, 0.02f);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 2);
  EXPECT_EQ(calls, 1);  // the first play was killed, its callback never runs
}

TEST_F(CustomAnimationTest, CallbackRunsOnceAtTheEndAndNeverAfterStop) {
  auto& group = object.AddComponent<platform::CanvasGroup>();
  auto& fade = object.AddComponent<FadeAnimation>();
  fade.Setup(&group, 1, 0);
  fade.SetProperties(Seconds(0.5f));
  int calls = 0;
  fade.Play([&] { ++calls; });
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  // Runs for twice the duration, so a callback repeated after the end would show in the count.
  world.Step(1);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  EXPECT_EQ(calls, 1);
  fade.Play([&] { ++calls; });
  world.Step(0.25);
  fade.Stop();
  world.Step(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CustomAnimationTest, EndlessLoopRunsUntilStoppedWithoutCompleting) {
  auto& scale = object.AddComponent<ScaleAnimation>();
  scale.Setup(&t, Vector3(1), Vector3(2));
  scale.SetProperties(Seconds(0.25f));
  scale.SetLoop(true);  // -1 loops, back and forth
  bool completed = false;
  scale.Play([&] { completed = true; });
  // The first 0.25 s goes from 1 to 2 and the next 0.125 s is half of the way back, which gives
  // 1.5.
  world.Step(0.375);  // half-way back on the second loop
  EXPECT_NEAR(Scale(), 1.5f, 0.05f);
  // Twenty seconds is 80 more loops of 0.25 s, and the sequence must still be playing.
  world.Step(20);
  EXPECT_FALSE(completed);
  ASSERT_NE(scale.Sequence(), nullptr);
  EXPECT_TRUE(scale.Sequence()->IsPlaying());
  scale.Stop();
  EXPECT_EQ(scale.Sequence(), nullptr);
  EXPECT_FALSE(completed);
}

// Even with looping off, the loop's delay of 0.5 s holds back the first play. After 0.75 s the
// animation has run for 0.25 s of its 0.5 s, so the scale is 0.5.
TEST_F(CustomAnimationTest, LoopDelayBecomesTheStartDelayAndPlayOnEnablePlays) {
  auto& scale = object.AddComponent<ScaleAnimation>();
  scale.Setup(&t, Vector3(0), Vector3(1));
  scale.SetProperties(Seconds(0.5f));
  AnimationLoopProperties loops;
  loops._delays = 0.5f;
  scale.SetLoop(false, loops);
  scale.SetPlayOnEnable(true);
  // The component was added to an object that was already active, so it takes an off and on to
  // raise the enable that starts the play.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 0);
  world.Step(0.45);
  EXPECT_FLOAT_EQ(Scale(), 0);
  world.Step(0.3);
  EXPECT_NEAR(Scale(), 0.5f, 0.02f);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// An OutBack ease runs past its target before settling, so a stop midway must set the end position
// outright. The later second shows that nothing keeps moving it.
TEST_F(CustomAnimationTest, UIMoveStopSnapsToTheTarget) {
  auto& rect = object.AddComponent<platform::RectTransform>();
  auto& move = object.AddComponent<UIMoveAnimation>();
  move.Setup(&rect, {0, -100}, {0, 50});
  move.SetProperties(Seconds(1, platform::Ease::OutBack));
  move.Play(nullptr);
  EXPECT_EQ(rect.anchoredPosition(), platform::Vector2(0, -100));
  world.Step(0.3);
  move.Stop();
  EXPECT_EQ(rect.anchoredPosition(), platform::Vector2(0, 50));
  world.Step(1);
  EXPECT_EQ(rect.anchoredPosition(), platform::Vector2(0, 50));
}

TEST_F(CustomAnimationTest, ImpulseReturnsToTheScaleItFirstSaw) {
  t.SetLocalScale(Vector3(2));
  auto& impulse = object.AddComponent<ImpulseAnimation>();
  impulse.Setup(&t, 1.5f, Seconds(0.25f));
  int calls = 0;
  impulse.Play([&] { ++calls; });
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 3);
  // 0.1 s into the way back the scale is 3 - 0.4 = 2.6. Taking that as the new base would peak at
  // 3.9 instead of 3.
  world.Step(0.1);
  impulse.Play([&] { ++calls; });  // replay mid-pulse: still pulses about 2, not about 2.6
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 3);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(CustomAnimationTest, LoopingHelpPulsesPausesAndNeverCompletes) {
  auto& help = object.AddComponent<LoopingHelpAnimation>();
  // One loop is two pulses, each 0.25 s up and 0.25 s down, after a start delay of 0.5 s that is
  // not repeated.
  help.Setup(&t, 2, 0.5f, 2, Seconds(0.25f));
  bool called = false;
  help.Play([&] { called = true; });
  world.Step(0.5);  // the start delay
  EXPECT_FLOAT_EQ(Scale(), 1);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 2);
  world.Step(0.5);  // second pulse's peak
  EXPECT_FLOAT_EQ(Scale(), 2);
  world.Step(0.25 + 0.25);  // the loop restarts without the delay: first peak again
  EXPECT_FLOAT_EQ(Scale(), 2);
  world.Step(10);
  EXPECT_FALSE(called);
  help.Stop();
  // Where Stop leaves the scale is not fixed by this test, just that it stays there.
  const float stopped = Scale();
  world.Step(1);
  EXPECT_FLOAT_EQ(Scale(), stopped);
}

}  // namespace
}  // namespace fortfire
