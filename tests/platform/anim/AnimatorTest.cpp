/*
 * Runs a small animator controller, written as JSON into a temporary asset folder, and checks what
 * it does to real objects as the engine is stepped. The fixture builds a Unit with an Arm and a
 * Flash below it. Tests set parameters, step time, then read the current state, the moved
 * transforms and the number of events received. Further tests check the warnings for wrong use,
 * the load errors for faulty controllers, and an aim constraint in a world of its own. Parameters
 * take effect when the engine steps, so a step comes between setting one and checking its result.
 */
#include <gtest/gtest.h>

#include "platform/anim/AimConstraint.h"
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "support/World.h"

namespace platform {
namespace {

// A gunner: idles, aims while "IsAiming", fires on "Shoot" (an event at 0.1 s calls OnShot),
// then returns to aiming by exit time.
const char* kGunner = R"({
  "parameters": [
    {"name": "IsAiming", "type": "Bool"},
    {"name": "Shoot", "type": "Trigger"},
    {"name": "Speed", "type": "Float", "defaultFloat": 0.5}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true, "curves": [
        {"path": "Arm", "property": "Position", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]}]}},
      {"name": "Aim", "clip": {"length": 0.5, "curves": [
        {"path": "Arm", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.5, -90, 0, 0]]},
        {"path": "Missing/Part", "property": "Scale", "keys": [[0, 2, 2, 2]]}]}},
      {"name": "Fire", "clip": {"length": 0.4, "curves": [
        {"path": "Arm/Flash", "property": "Active", "keys": [[0, 1, 0, 0], [0.2, 1, 0, 0], [0.21, 0, 0, 0]]}],
        "events": [{"time": 0.1, "function": "OnShot"}]}}
    ],
    "transitions": [
      {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "IsAiming", "mode": "If"}]},
      {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "IsAiming", "mode": "IfNot"}]},
      {"from": "Any", "to": "Fire", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
      {"from": "Fire", "to": "Aim", "hasExitTime": true, "exitTime": 1}
    ]
  }]
})";

// Receives the clip's animation event and counts it, so a test can tell one call from none or two.
class Gunner : public Behaviour {
 public:
  // The handler is registered under the same text that the Fire clip gives as its event function;
  // the two must match for the event to arrive.
  static void Describe(Reflect<Gunner>& r) { r.Handler("OnShot", &Gunner::OnShot); }
  void OnShot() { ++shots; }
  int shots = 0;
};
PLATFORM_COMPONENT(Gunner);

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // The asset must be on disk before the controller is loaded at the end of this constructor.
    // The members below are already initialised by then, as they are before any constructor body.
    world.WriteAsset("animators/Gunner.json", kGunner);
    // Unit, Arm and Flash are nested to match the curve paths "Arm" and "Arm/Flash", which start
    // below the object that carries the animator.
    arm.transform().SetParent(&unit.transform(), false);
    flash.transform().SetParent(&arm.transform(), false);
    animator.SetController(engine.Assets().Load<AnimatorController>("animators/Gunner"));
  }
  // Declared first because the members after it refer to the engine and objects it holds; members
  // are initialised in the order they are declared.
  fortfire::testing::World world{"temp"};
  Engine& engine = world.engine();
  GameObject& unit = engine.CreateObject("Unit");
  GameObject& arm = engine.CreateObject("Arm");
  GameObject& flash = engine.CreateObject("Flash");
  Gunner& gunner = unit.AddComponent<Gunner>();
  Animator& animator = unit.AddComponent<Animator>();
};

TEST_F(AnimatorTest, DefaultStateLoopsItsClipOnChildTransforms) {
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
  // A quarter second lies half-way between the keys at 0 s (y = 0) and 0.5 s (y = 1), which gives
  // y = 0.5.
  world.Step(0.25);
  EXPECT_NEAR(arm.transform().localPosition().y, 0.5f, 0.02f);
  world.Step(1.0);  // 1.25 s: a quarter into the second loop
  EXPECT_NEAR(arm.transform().localPosition().y, 0.5f, 0.02f);
  // The normalized time counts whole loops as well: 1.25 s of a 1 s clip is 1.25, not 0.25.
  EXPECT_NEAR(animator.GetCurrentState(0).normalizedTime, 1.25f, 0.02f);
}

TEST_F(AnimatorTest, TransitionsFollowConditionsTriggersAndExitTimes) {
  animator.SetBool("IsAiming", true);
  // Long enough to enter Aim and play nearly all of its 0.5 s clip. Turning -90 degrees about x
  // takes the arm's forward from +z to +y. The clip also has a curve for "Missing/Part", which
  // must not stop the arm's curve from working.
  world.Step(0.5);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Aim");
  EXPECT_NEAR(glm::dot(arm.transform().forward(), Vector3(0, 1, 0)), 1, 0.05f);  // turned up

  animator.SetTrigger("Shoot");
  // One frame is enough to enter Fire, as its transition leaves from "Any" and has no exit time.
  // The trigger must be spent by it, or the same transition could be taken again.
  engine.StepFrames(1);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Fire");
  EXPECT_FALSE(animator.GetBool("Shoot"));  // the trigger is used up
  EXPECT_TRUE(flash.activeSelf());
  // 0.25 s into Fire both the event at 0.1 s and the key that switches the flash off at 0.21 s
  // have passed.
  world.Step(0.25);
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_EQ(gunner.shots, 1);
  // About 0.5 s after the shot the 0.4 s clip has ended, and an exit time of 1 means one full
  // play. The count must still be 1, so the event was not repeated on the way out.
  world.Step(0.25);  // past the clip's end: back to aiming by exit time
  EXPECT_EQ(animator.GetCurrentState(0).name, "Aim");
  EXPECT_EQ(gunner.shots, 1);

  animator.SetBool("IsAiming", false);
  engine.StepFrames(1);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldStillAndResetTriggerCancels) {
  animator.SetEnabled(false);
  animator.SetTrigger("Shoot");
  world.Step(0.5);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
  // Had the animator run, the idle clip would have lifted the arm to y = 1 by 0.5 s.
  EXPECT_EQ(arm.transform().localPosition(), Vector3(0));
  // The trigger was set while the animator was disabled and is still pending. It has to be
  // cancelled before enabling, or the next step would go to Fire.
  animator.ResetTrigger("Shoot");
  animator.SetEnabled(true);
  world.Step(0.5);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
}

TEST_F(AnimatorTest, UnknownParametersAndMissingReceiversWarn) {
  // Has to exist before the calls below, as it collects the messages they log.
  LogCapture log;
  animator.SetBool("Nope", true);
  animator.SetInteger("IsAiming", 3);  // wrong type
  // Removes the receiver but leaves the unit and its animator. The frame that follows lets the
  // removal take effect before the shot; `gunner` must not be used from here on.
  engine.Destroy(gunner);
  engine.StepFrames(1);
  animator.SetTrigger("Shoot");
  // Passes the event time of 0.1 s, so the event is raised with nobody to take it.
  world.Step(0.2);
  EXPECT_TRUE(log.Contains("SetBool found no Bool parameter \"Nope\""));
  EXPECT_TRUE(log.Contains("SetInteger found no Int parameter \"IsAiming\""));
  EXPECT_TRUE(log.Contains("animation event OnShot of state Fire has no receiver"));
}

TEST_F(AnimatorTest, BadControllersAreLoadErrorsNamingTheFileAndPlace) {
  // `expected` is a piece of the error text: a JSON path in the first case, otherwise part of the
  // message or the offending key. The misspelt "lenght" is deliberate, as an unknown key has to be
  // reported and not ignored.
  struct Case { const char* json; const char* expected; };
  const Case cases[] = {
      {R"({"layers": [{"name": "L", "defaultState": "Gone", "states": [{"name": "A"}]}]})", "/layers/0/defaultState"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
       "no state \"B\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X"}]}]}]})",
       "no parameter \"X\""},
      {R"({"parameters": [{"name": "N", "type": "Int"}], "layers": [{"name": "L", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "If"}]}]}]})",
       "does not fit"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
       "conditions or an exit time"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": {"lenght": 1}}]}]})", "lenght"},
  };
  int i = 0;
  for (auto& c : cases) {
    // Each case gets a file of its own, Bad0, Bad1 and so on, so the name found in the error
    // proves which file was blamed.
    const std::string name = "animators/Bad" + std::to_string(i++);
    world.WriteAsset(name + ".json", c.json);
    try {
      engine.Assets().Load<AnimatorController>(name);
      // Reached only if the load did not throw.
      ADD_FAILURE() << "loaded " << c.json;
    } catch (const DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(name), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

TEST(AimConstraintTest, AimsAtTheTargetBlendedByWeight) {
  fortfire::testing::World world;
  Engine& engine = world.engine();
  auto& turret = engine.CreateObject("Turret");
  auto& target = engine.CreateObject("Target");
  // The turret stays at the origin, so the direction to the target is exactly +x.
  target.transform().SetPosition({10, 0, 0});
  auto& aim = turret.AddComponent<AimConstraint>();
  aim.SetTarget(&target.transform());
  engine.StepFrames(1);
  EXPECT_NEAR(glm::dot(turret.transform().forward(), Vector3(1, 0, 0)), 1, 1e-4f);

  // The blend must start from the turret's own rotation and not from last frame's result. Starting
  // from the result, which already faces +x, half weight would leave it at +x instead of 45
  // degrees.
  aim.SetWeight(0.5f);
  engine.StepFrames(1);
  // Half-way between +z (its own rotation) and +x.
  EXPECT_NEAR(glm::dot(turret.transform().forward(), glm::normalize(Vector3(1, 0, 1))), 1, 1e-4f);

  // With no weight the turret faces +z again, so aiming has not overwritten its own rotation for
  // good.
  aim.SetWeight(0);
  engine.StepFrames(1);
  EXPECT_NEAR(glm::dot(turret.transform().forward(), Vector3(0, 0, 1)), 1, 1e-4f);
}

}  // namespace
}  // namespace platform
