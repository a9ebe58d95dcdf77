/*
 * Moves a character controller by explicit steps and checks where it ends up, whether it counts as
 * grounded and whether raycasts find it. No engine step is run: each Move takes effect at once,
 * and queries straight after it see the result.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace platform;
using fortfire::testing::PhysicsScene;

namespace {
class CharacterMovement : public ::testing::Test, public PhysicsScene {
 protected:
  CharacterController& Character(Vector3 position) {
    auto& go = engine().CreateObject("Walker");
    go.transform().SetPosition(position);
    return go.AddComponent<CharacterController>();  // radius 0.5, height 2, centred
  }
};
}  // namespace

TEST_F(CharacterMovement, SlidesAlongAWallInsteadOfPassingThrough) {
  Box("Wall", {2, 1, 0}, {1, 4, 40});  // its face at x = 1.5
  auto& walker = Character({0, 1, 0});
  // Twenty moves add up to 5 along both x and z. The wall stops the centre at 1.5 - 0.5 = 1, while
  // z still gets its 5.
  for (int i = 0; i < 20; ++i) walker.Move({0.25f, 0, 0.25f});
  const Vector3 p = walker.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 0.05f);  // touching the wall, never in it
  EXPECT_NEAR(p.z, 5.0f, 0.3f);   // the motion along the wall goes on
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
}

TEST_F(CharacterMovement, StandsOnTheGroundAndIsGrounded) {
  Ground();
  auto& walker = Character({0, 3, 0});
  // This leaves the feet at y = 1, still in the air. The next move asks for 5 down but ends with
  // the centre at 1, half the height.
  walker.Move({0, -1, 0});
  EXPECT_FALSE(walker.isGrounded());
  walker.Move({0, -5, 0});
  EXPECT_TRUE(walker.isGrounded());
  EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.05f);
  // Other queries see the controller where it now stands.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider.Get(), &walker);
}

TEST_F(CharacterMovement, ADisabledControllerNeitherMovesNorBlocks) {
  Ground();
  auto& walker = Character({0, 1, 0});
  walker.SetEnabled(false);
  walker.Move({3, 0, 0});
  EXPECT_EQ(walker.transform().position(), Vector3(0, 1, 0));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
}
