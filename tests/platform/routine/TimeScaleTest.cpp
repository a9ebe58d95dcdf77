// The time scale: the game clock and everything stepped on it (routines, tweens, fixed steps,
// physics, animators) slow down and stop with it; the real clock and what runs on it do not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/routine/Time.h"
#include "platform/tween/Tweens.h"
#include "support/World.h"

namespace platform {
namespace {

// The arm moves from x = 0 to 10 in 10 seconds, so its x position equals the animator's time in
// seconds.
const char* kSwing = R"({
  "parameters": [],
  "layers": [{"name": "Base", "defaultState": "Swing", "states": [
    {"name": "Swing", "clip": {"length": 10, "curves": [
      {"path": "Arm", "property": "Position", "keys": [[0, 0, 0, 0], [10, 10, 0, 0]]}]}}]}]
})";

// Counts its fixed steps and notes when each of its waits ends.
class Clocked : public Behaviour {
 public:
  void FixedUpdate() override { ++fixedSteps; }
  // GameWait and RealWait differ only in the clock they wait on; started together with the same
  // length, they show which clock a change of scale affects.
  Routine GameWait(float seconds) {
    co_await WaitForSeconds(seconds);
    gameWaitDone = true;
  }
  Routine RealWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    realWaitDone = true;
  }
  int fixedSteps = 0;
  bool gameWaitDone = false;
  bool realWaitDone = false;
};

// The members are initialised in the order they are declared, so the world, the engine and the
// objects exist before the constructor's body wires them up.
class TimeScaleTest : public ::testing::Test {
 protected:
  TimeScaleTest() {
    world.WriteAsset("animators/Swing.json", kSwing);
    // The clip finds its target by the path "Arm", so the arm has to be a child of the animated
    // unit.
    arm.transform().SetParent(&unit.transform(), false);
    unit.AddComponent<Animator>().SetController(engine.Assets().Load<AnimatorController>("animators/Swing"));
    // High enough to keep falling for the whole test, with nothing below it to land on.
    ballObject.transform().SetPosition({0, 100, 0});
    ballObject.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball = &ballObject.AddComponent<Rigidbody>();
    // Both tweens go from 0 to 10 in 10 seconds, so each value reads as the seconds its clock has
    // run.
    Tweens::To<float>(clocked, [this] { return gameTween; }, [this](const float& v) { gameTween = v; }, 10, 10);
    Tweens::To<float>(clocked, [this] { return realTween; }, [this](const float& v) { realTween = v; }, 10, 10)
        ->SetIgnoreTimeScale(true);
    clocked.StartRoutine(clocked.GameWait(0.5f));
    clocked.StartRoutine(clocked.RealWait(0.5f));
  }
  // The scale is static and would carry over into the next test.
  ~TimeScaleTest() override { Time::SetTimeScale(1); }

  fortfire::testing::World world{"temp"};
  Engine& engine = world.engine();
  GameObject& unit = engine.CreateObject("Unit");
  GameObject& arm = engine.CreateObject("Arm");
  GameObject& ballObject = engine.CreateObject("Ball");
  Rigidbody* ball = nullptr;
  Clocked& clocked = engine.CreateObject("Clocked").AddComponent<Clocked>();
  float gameTween = 0;
  float realTween = 0;
};

TEST_F(TimeScaleTest, AtHalfSpeedTheGameRunsHalfAsFastAndTheRealClockKeepsTime) {
  Time::SetTimeScale(0.5f);
  world.Step(0.6);  // headless steps count real seconds: 0.3 s of game time
  EXPECT_NEAR(Time::timeAsDouble(), 0.3, 1e-3);
  EXPECT_NEAR(Time::unscaledTimeAsDouble(), 0.6, 1e-3);
  EXPECT_FALSE(clocked.gameWaitDone) << "half a second of game time has not passed";
  EXPECT_TRUE(clocked.realWaitDone);
  EXPECT_NEAR(gameTween, 0.3f, 0.02f);
  EXPECT_NEAR(realTween, 0.6f, 0.02f);
  // 0.3 s of game time in 15 steps is 0.02 s a step. The length of a fixed step stays the same and
  // fewer of them run, where full speed would give 30.
  EXPECT_EQ(clocked.fixedSteps, 15);
  // Free fall for 0.3 s of game time gives 9.81 * 0.3 = 2.94 m/s downwards.
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.3f, 0.1f);
  EXPECT_NEAR(arm.transform().localPosition().x, 0.3f, 0.03f);

  // Another 0.5 real seconds add 0.25 s of game time, which makes 0.55 s and passes the
  // half-second wait.
  world.Step(0.5);
  EXPECT_TRUE(clocked.gameWaitDone);
}

TEST_F(TimeScaleTest, AStoppedClockHoldsTheGameUntilItRunsAgain) {
  world.Step(0.2);
  // Taken after 0.2 s of movement, so the checks below compare against a game that was already
  // running.
  const Vector3 ballAt = ballObject.transform().position();
  const float armAt = arm.transform().localPosition().x;
  const int steps = clocked.fixedSteps;
  Time::SetTimeScale(0);
  world.Step(1.0);
  EXPECT_NEAR(Time::timeAsDouble(), 0.2, 1e-3);
  // Compared exactly, because no physics step may run while the clock stands.
  EXPECT_EQ(ballObject.transform().position(), ballAt);
  EXPECT_EQ(clocked.fixedSteps, steps);
  EXPECT_FLOAT_EQ(arm.transform().localPosition().x, armAt);
  EXPECT_NEAR(gameTween, 0.2f, 0.02f);
  EXPECT_FALSE(clocked.gameWaitDone);
  EXPECT_TRUE(clocked.realWaitDone) << "real waits run on while the game stands still";
  // 0.2 s before the stop and 1.0 s during it: the real tween does not notice the scale.
  EXPECT_NEAR(realTween, 1.2f, 0.02f);

  // The wait had used 0.2 s of its 0.5 s before the stop, so the 0.3 s that follow complete it.
  Time::SetTimeScale(1);
  world.Step(0.3);
  EXPECT_TRUE(clocked.gameWaitDone) << "the wait resumes where it stood";
  EXPECT_LT(ballObject.transform().position().y, ballAt.y);
}

// A clock must not run backwards, and NaN or infinity would spoil each time computed from it, so
// such scales are stored as 0 and not kept as given.
TEST(TimeScale, NegativeAndNonFiniteScalesStopTheClock) {
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Time::SetTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 0.0f) << bad;
  }
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace platform
