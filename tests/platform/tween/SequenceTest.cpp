/*
 * Drives sequences, which place tweens, pauses and callbacks on one shared timeline, by stepping a
 * test world's clock. Each test builds its timeline first, then steps to chosen moments and reads
 * the transform, the callback log or the sequence's state. Between them they cover placement, both
 * loop styles, delay and easing of the whole, and killing from outside and from within.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "support/World.h"

using namespace platform;

namespace {

// The members are initialised in order: the engine comes from the world and the target from the
// engine, so world must stay first.
class SequenceTest : public ::testing::Test {
 protected:
  fortfire::testing::World world;
  Engine& engine = world.engine();
  Transform& t = engine.CreateObject("Target").transform();
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksFollowTheTimeline) {
  auto s = Tweens::MakeSequence();
  float a = 0;
  s->Append(DOScale(t, 2.0f, 1.0f));
  // Join starts together with the tween appended last, so this one runs from 0 to 0.5 and adds
  // nothing to the length.
  s->Join(Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1, 0.5f));
  s->AppendCallback([&] { log.push_back("after scale"); });
  s->AppendInterval(0.5f);
  s->Append(DOScale(t, 1.0f, 1.0f));
  s->InsertCallback(0.25f, [&] { log.push_back("quarter"); });
  s->OnComplete([&] { log.push_back("done"); });
  // The scale takes 0 to 1, the interval 1 to 1.5 and the scale back 1.5 to 2.5; the joined tween
  // and the callbacks do not extend it.
  EXPECT_FLOAT_EQ(s->LoopDuration(), 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the nested tweens run inside the sequence only

  world.Step(0.5);
  EXPECT_NEAR(t.localScale().x, 1.5f, 0.02f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(log, std::vector<std::string>{"quarter"});
  world.Step(1.0);  // 1.5: in the interval
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  world.Step(0.5);  // 2.0: the scale back starts from 2
  EXPECT_NEAR(t.localScale().x, 1.5f, 0.02f);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"quarter", "after scale", "done"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheOriginAndCallbacksEachLoop) {
  // A pulse: up then back, played three times.
  auto s = Tweens::MakeSequence();
  s->Append(DOScale(t, 2.0f, 0.5f));
  s->Append(DOScale(t, 1.0f, 0.5f));
  s->AppendCallback([&] { log.push_back("pulse"); });
  s->SetLoops(3, LoopType::Restart);
  int completions = 0;
  s->OnComplete([&] { ++completions; });
  world.Step(1.25);  // second loop, a quarter in: on the way up again
  EXPECT_NEAR(t.localScale().x, 1.5f, 0.02f);
  // Reaches 3.0, the end of the third one-second loop: the callback has run once per loop, but
  // OnComplete once for the whole sequence.
  world.Step(1.75);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  auto s = Tweens::MakeSequence();
  s->Append(DOLocalMove(t, Vector3(4, 0, 0), 1.0f));
  s->Append(DOLocalMove(t, Vector3(4, 4, 0), 1.0f));
  s->SetLoops(2, LoopType::Yoyo);
  // One pass takes 2 s, so time 2.5 on the way back matches 1.5 on the way out, and 3.5 below
  // matches 0.5.
  world.Step(2.5);  // back half-way down the second leg
  EXPECT_NEAR(t.localPosition().x, 4, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 2, 0.05f);
  world.Step(1.0);  // back half-way along the first leg
  EXPECT_NEAR(t.localPosition().x, 2, 0.05f);
  EXPECT_NEAR(t.localPosition().y, 0, 1e-4f);
  world.Step(0.5);
  EXPECT_EQ(t.localPosition(), Vector3(0));
}

TEST_F(SequenceTest, EndlessSequenceRunsUntilKilledAndNeverCompletes) {
  auto s = Tweens::MakeSequence(t);
  s->Append(DOScale(t, 2.0f, 0.25f)).SetLoops(Tween::ENDLESS, LoopType::Restart);
  bool completed = false;
  s->OnComplete([&] { completed = true; });
  world.Step(5.1);
  EXPECT_TRUE(s->IsPlaying());
  s->Kill();
  Vector3 scale = t.localScale();
  world.Step(1);
  // The scale was read after Kill, so an exact match shows that nothing wrote to it during the
  // extra second.
  EXPECT_EQ(t.localScale(), scale);
  EXPECT_FALSE(completed);
}

TEST_F(SequenceTest, StartDelayAndEaseApplyToTheWholeTimeline) {
  auto s = Tweens::MakeSequence();
  s->Append(DOScale(t, 3.0f, 1.0f));
  s->SetDelay(0.5f).SetEase(Ease::InQuad);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  // One second in, the delay has used half, so the timeline is at 0.5, which InQuad turns into
  // 0.25 of its length.
  world.Step(0.5);
  EXPECT_NEAR(t.localScale().x, 1.5f, 0.05f);  // 1 + 2 * 0.5^2
}

TEST_F(SequenceTest, KillingFromACallbackIsSafe) {
  auto s = Tweens::MakeSequence();
  s->Append(DOScale(t, 2.0f, 0.5f));
  // Runs at 0.5 while the sequence is being stepped. The step goes on to 2 s, past the end of the
  // timeline, yet the scale to 5 must not begin.
  s->AppendCallback([&] { s->Kill(); });
  s->Append(DOScale(t, 5.0f, 0.5f));
  world.Step(2);
  EXPECT_FALSE(s->IsActive());
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
}

}  // namespace
