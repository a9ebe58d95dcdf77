/*
 * Runs three small scene behaviours for a few frames and checks their visible effect: one turns
 * its object, one hides an object, one keeps x within a range. Objects are built in code where
 * setters suffice; where a reference or a range comes from scene data, the test writes a scene
 * into a temporary world and loads it.
 */
#include <gtest/gtest.h>

#include "effects/Hider.h"
#include "effects/PositionLimiter.h"
#include "effects/Rotator.h"
#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "support/World.h"

using namespace platform;
using fortfire::testing::World;

namespace {
// Counts the frames in which its object was updated, which tells an object hidden from the start
// from one hidden later.
class UpdateCounter : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// At 90 degrees a second about y, one second takes the forward direction from +z to +x.
TEST(Rotator, TurnsByAxisTimesSpeedEverySecond) {
  World world;
  auto& go = world.engine().CreateObject("Fan");
  auto& rotator = go.AddComponent<fortfire::Rotator>();
  rotator.SetAxis({0, 1, 0});
  rotator.SetSpeed(90);
  world.Step(1.0);
  ExpectNear(go.transform().forward(), {1, 0, 0}, 2e-2f);  // one frame of 1/60 s either way
  // A zero axis has no direction to normalise, so it must mean no turn. The rotation is compared
  // for equality, so even a slight drift would fail.
  rotator.SetAxis({0, 0, 0});
  const Quaternion before = go.transform().rotation();
  world.Step(0.5);
  EXPECT_EQ(go.transform().rotation(), before);
}

TEST(Hider, HidesItsOwnObjectWhenNoTargetIsSet) {
  World world;
  auto& aid = world.engine().CreateObject("EditorAid");
  aid.AddComponent<fortfire::Hider>();
  // Sits on the same object as the Hider, so a single update would mean that hiding came too late.
  auto& counter = aid.AddComponent<UpdateCounter>();
  world.Step(0.5);
  EXPECT_FALSE(aid.activeSelf());
  EXPECT_EQ(counter.updates, 0);  // hidden before its first frame of work
}

TEST(Hider, HidesTheGivenTargetOnly) {
  World world("temp");
  world.WriteAsset("scenes/Aid.json", R"({"name": "Aid", "children": [{"name": "Root", "components": [
      {"type": "Hider", "_hideObject": {"ref": "Root/Marker"}}], "children": [{"name": "Marker"}]}]})");
  auto& scene = world.engine().LoadSceneFromTemplate("scenes/Aid");
  world.Step(0.1);
  // Setting a target replaces the default of hiding the Hider's own object, so Root has to stay
  // active.
  EXPECT_TRUE(scene.Find("Root")->activeSelf());
  EXPECT_FALSE(scene.Find("Root/Marker")->activeSelf());
}

// Free starts at x = 9 and is brought to 4, the upper limit. Pinned has equal limits, which is a
// valid range of one point, so -9 becomes 1.5. The y and z values pass through unchanged.
TEST(PositionLimiter, ClampsOnlyXIntoItsRange) {
  World world("temp");
  world.WriteAsset("scenes/Limits.json", R"({"name": "Limits", "children": [
      {"name": "Free", "position": [9, 2, 3], "components": [
        {"type": "PositionLimiter", "_xPostitionLimit": {"_minValue": -4, "_maxValue": 4}}]},
      {"name": "Pinned", "position": [-9, 5, 6], "components": [
        {"type": "PositionLimiter", "_xPostitionLimit": {"_minValue": 1.5, "_maxValue": 1.5}}]}]})");
  auto& scene = world.engine().LoadSceneFromTemplate("scenes/Limits");
  world.Step(0.1);
  ExpectNear(scene.Find("Free")->transform().position(), {4, 2, 3});
  ExpectNear(scene.Find("Pinned")->transform().position(), {1.5f, 5, 6});
  // Inside the range the limiter must leave the position alone, including the new y and z.
  scene.Find("Free")->transform().SetPosition({-2, 7, 1});
  world.Step(0.1);
  ExpectNear(scene.Find("Free")->transform().position(), {-2, 7, 1});
}
