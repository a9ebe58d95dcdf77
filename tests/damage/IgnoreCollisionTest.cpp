/*
 * Checks that an IgnoreCollision component switches off contact between the two colliders it
 * names, and that a component with only one of them set loads without an exception.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/World.h"

using namespace platform;
using fortfire::testing::World;

// Ball and Other fall from the same height onto the same floor, and only Ball is paired with it,
// so Other proves that the floor still holds.
TEST(IgnoreCollision, TheTwoCollidersPassThroughEachOther) {
  World world("temp");
  world.WriteAsset("scenes/Pair.json", R"({"name": "Pair", "children": [{"name": "Setup",
      "components": [{"type": "IgnoreCollision", "_collider1": {"ref": "Setup/Floor"}, "_collider2": {"ref": "Setup/Ball"}}],
      "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [10, 1, 10]}]},
        {"name": "Ball", "position": [0, 2, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]},
        {"name": "Other", "position": [3, 2, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]}]})");
  auto& scene = world.engine().LoadSceneFromTemplate("scenes/Pair");
  auto* floor = scene.Find("Setup/Floor")->GetComponent<Collider>();
  auto* ball = scene.Find("Setup/Ball")->GetComponent<Collider>();
  auto* other = scene.Find("Setup/Other")->GetComponent<Collider>();
  EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ball));
  EXPECT_FALSE(Physics::GetIgnoreCollision(*floor, *other));
  // 1.5 s of free fall covers about 11 m, so Ball is far below -2 by then. Other rests with its
  // centre one radius, 0.5, above the floor's top at height 0.
  world.Step(1.5);
  EXPECT_LT(ball->transform().position().y, -2.0f);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
}

// _collider2 is left unset, and the load itself is the whole check.
TEST(IgnoreCollision, AMissingColliderIgnoresNothing) {
  World world("temp");
  world.WriteAsset("scenes/Half.json", R"({"name": "Half", "children": [{"name": "Setup",
      "components": [{"type": "IgnoreCollision", "_collider1": {"ref": "Setup/Floor"}}],
      "children": [{"name": "Floor", "components": [{"type": "BoxCollider"}]}]}]})");
  EXPECT_NO_THROW(world.engine().LoadSceneFromTemplate("scenes/Half"));
}
