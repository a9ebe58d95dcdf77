// A walker on a navigation mesh: the path, the walk corner by corner, arrival, and a target
// that cannot be walked to.
#include <gtest/gtest.h>

#include "bosses/CharacterMovement.h"
#include "bosses/CustomPathAgent.h"
#include "bosses/Kaiju.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;

namespace {

// A 30 x 30 floor with a raised step on it, and the monster as the walker (it is an NPC).
class Walking : public ::testing::Test {
 protected:
  // The floor's top lies at height 0. The step's centre is 0.2 below its origin and it is 0.6
  // high, so its top is at 0.1, well under the climb limit of 0.5, and the mesh can lead onto it.
  // It covers 3 to 9 on both x and z.
  void SetUp() override {
    world.Load(R"([
      { "name": "Arena", "components": [ { "type": "NavMeshSurface", "_layerMask": ["Ground"], "_collectChildrenOnly": true,
          "_cellSize": 0.3, "_cellHeight": 0.1, "_agentMaxClimb": 0.5 } ],
        "children": [ { "name": "Floor", "layer": "Ground", "components": [ { "type": "BoxCollider", "_size": [30, 1, 30], "_center": [0, -0.5, 0] } ] },
                      { "name": "Step", "layer": "Ground", "position": [6, 0, 6], "components": [ { "type": "BoxCollider", "_size": [6, 0.6, 6], "_center": [0, -0.2, 0] } ] } ] },
      { "name": "Walker", "position": [-8, 0, -8], "components": [
        { "type": "CharacterController", "_radius": 0.5, "_height": 2, "_center": [0, 1, 0] },
        { "type": "CharacterMovement", "_moveSpeed": 4, "_rotationSpeed": 6 }, { "type": "CustomPathAgent", "_stopDistance": 0.3 },
        { "type": "Kaiju", "_maxHealth": 10 }, { "type": "KaijuStatesController" } ] } ])");
    world.Step(0.05);
    walker = &world.Get<Kaiju>("Walker");
  }
  platform::Vector3 Here() { return walker->transform().position(); }
  // Distance with the height left out, so a corner above the walker's feet can still be reached.
  static float Flat(const platform::Vector3& a, const platform::Vector3& b) {
    return glm::length(platform::Vector3(a.x - b.x, 0, a.z - b.z));
  }
  CombatWorld world;
  Kaiju* walker = nullptr;
};

TEST_F(Walking, AWalkArrivesOnTheGroundPlaneAtACornerAboveItWithoutOvershootingAndStops) {
  const platform::Vector3 target(6, 0.4f, 6);  // on the step: the last corner lies above the floor
  walker->Agent()->PavePathToPoint(target);
  ASSERT_TRUE(walker->Agent()->IsPathLaid());
  float last = Flat(Here(), target);
  int frames = 0;
  // Each call moves the walk on, and false means it has arrived. The straight way from (-8, -8) to
  // (6, 6) is about 19.8 units, roughly five seconds at speed 4, so 600 frames leave twice the
  // time needed.
  while (walker->TryFollowPath() && frames < 600) {
    world.Step(1.0 / 60);
    const float now = Flat(Here(), walker->Agent()->Path()->corners.back());
    EXPECT_LE(now, last + 1e-3f) << "frame " << frames << ": the walk turned back";
    last = now;
    ++frames;
  }
  ASSERT_LT(frames, 600) << "the walk never arrived";
  // Arrival means being within the stop distance of 0.3, not standing exactly on the corner.
  EXPECT_LE(Flat(Here(), walker->Agent()->Path()->corners.back()), walker->Agent()->StopDistance() + 1e-3f);
  EXPECT_EQ(walker->Agent()->CurrentCornerIndex(), static_cast<int>(walker->Agent()->Path()->corners.size()) - 1);
  EXPECT_FALSE(walker->TryFollowPath()) << "at the last corner it stands";
  // Moving holds for a moment after the last step, then ends.
  EXPECT_TRUE(walker->Movement()->IsMoving());
  world.Step(0.15);
  EXPECT_FALSE(walker->Movement()->IsMoving());
}

TEST_F(Walking, ATargetFarFromTheMeshLaysNoPathAndTheWalkerStays) {
  // The capture has to exist before the path is asked for, or the message would go by unseen.
  platform::LogCapture log;
  // The floor ends at 15 on both axes, so this point is 65 units past its edge each way.
  walker->Agent()->PavePathToPoint({80, 0, 80});
  EXPECT_TRUE(log.Contains("Path is not paved"));
  EXPECT_FALSE(walker->Agent()->IsPathLaid());
  // With no path the current corner reads as the zero vector, which is also a real place on this
  // floor. IsPathLaid is what tells the two apart.
  EXPECT_EQ(walker->Agent()->CurrentPathCorner(), platform::Vector3(0.0f));
  const platform::Vector3 before = Here();
  EXPECT_FALSE(walker->TryFollowPath());
  EXPECT_FALSE(walker->Agent()->TryIncreaseCurrentCornerIndex());
  world.Step(0.2);
  EXPECT_NEAR(Flat(Here(), before), 0.0f, 1e-4f);
}

// Neither point leaves a level direction to turn to: the first difference is zero and the second
// is purely vertical. The direction must come back as zero, since normalizing a zero vector would
// give no usable numbers and could spoil the rotation.
TEST_F(Walking, TurningTowardsItsOwnPositionOrStraightUpKeepsTheHeading) {
  const platform::Quaternion heading = walker->transform().rotation();
  walker->RotateToPosition(Here());
  walker->RotateToPosition(Here() + platform::Vector3(0, 5, 0));
  EXPECT_EQ(walker->GetDirectionToPosition(Here()), platform::Vector3(0.0f));
  EXPECT_EQ(walker->transform().rotation(), heading);
  walker->Movement()->Move({0.3f, 0, 0}, false);
  EXPECT_FALSE(walker->Movement()->IsMoving()) << "a step of squared length 0.09 is not a walk";
}

}  // namespace
